import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { t } from "@/i18n/i18n";
import { getCurrentUser } from "@/service/currentUser";
import { clearWorkspaceListCache, readWorkspaceListCache } from "@/service/workspaceListCache";
import type { Workspace } from "@/service/workspaceRecord";
import { workspaceService } from "@/service/workspaceService";
import { useAuthStore } from "@/state/authStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import {
  activeWorkspaceIdOf,
  rememberCreated,
  rememberLoaded,
  rememberSwitched,
  workspaceOrFirst,
} from "./activeWorkspace";

/** The user's workspaces: first as they were last seen, then as the service has them. */
export function useWorkspaces() {
  const isLoading = useAuthStore((state) => state.isLoading);
  const isAuthenticated = useAuthStore((state) => state.isAuthenticated);
  const [workspaces, setWorkspaces] = useState<Workspace[]>([]);
  const [current, setCurrent] = useState<Workspace>();
  // Counted up when the user chooses, since a slow load would bring back the former workspace.
  const generation = useRef(0);
  // A failed load is tried again when the user looks for the list; no load runs meanwhile.
  const [attempt, setAttempt] = useState(0);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    if (isLoading) return;
    const ownGeneration = generation.current;
    const overtaken = () => generation.current !== ownGeneration;

    async function forget() {
      setWorkspaces([]);
      setCurrent(undefined);
      await clearWorkspaceListCache();
    }

    async function showCached() {
      const cache = await readWorkspaceListCache();
      if (!cache || overtaken()) return;
      setWorkspaces(cache.workspaces);
      setCurrent(workspaceOrFirst(cache.workspaces, cache.activeWorkspaceId));
    }

    async function showActive(loaded: Workspace[]) {
      try {
        const currentUser = await getCurrentUser();
        const active = workspaceOrFirst(loaded, activeWorkspaceIdOf(currentUser));
        if (!active || overtaken()) return;
        setCurrent(active);
        await rememberLoaded(loaded, active, currentUser);
      } catch (error) {
        console.error("Failed to get active workspace:", error);
        if (!overtaken()) setCurrent(loaded[0]);
      }
    }

    async function load() {
      await showCached();
      if (overtaken()) return;
      const { workspaces: loaded } = await workspaceService.getWorkspaces();
      if (overtaken()) return;
      setWorkspaces(loaded);
      await (loaded.length > 0 ? showActive(loaded) : forget());
    }

    if (isAuthenticated) {
      setFailed(false);
      load().catch((error) => {
        console.error("Failed to load workspaces:", error);
        if (!overtaken()) setFailed(true);
      });
    } else void forget();
    return () => {
      generation.current++;
    };
  }, [isLoading, isAuthenticated, attempt]);

  function reloadIfFailed() {
    if (failed) setAttempt((count) => count + 1);
  }

  async function switchTo(workspace: Workspace) {
    try {
      await workspaceService.switchWorkspace(workspace.id);
    } catch {
      toast.error(t("extension:workspace.switchFailed"));
      return;
    }
    generation.current++;
    setCurrent(workspace);
    toast.success(t("extension:workspace.switchedTo", { name: workspace.name }));
    await rememberSwitched(workspace);
    dispatchPageEvent("workspaceChanged", workspace);
  }

  async function adoptCreated(workspace: Workspace) {
    generation.current++;
    setWorkspaces((known) => [...known, workspace]);
    setCurrent(workspace);
    await rememberCreated(workspace);
    dispatchPageEvent("workspaceChanged", workspace);
  }

  return { workspaces, current, switchTo, adoptCreated, reloadIfFailed };
}
