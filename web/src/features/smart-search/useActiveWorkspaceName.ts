import { useEffect, useState } from "react";
import { readWorkspaceListCache } from "@/service/workspaceListCache";
import type { Workspace } from "@/service/workspaceRecord";
import { useAuthStore } from "@/state/authStore";

/** The cache is asked first, so the name is there before the workspaces have loaded. */
export function useActiveWorkspaceName(workspaces: Workspace[]): string {
  const activeWorkspaceId = useAuthStore((state) => state.user?.activeWorkspaceId);
  const [name, setName] = useState("");

  useEffect(() => {
    void readWorkspaceListCache().then((cache) => {
      const activeId = activeWorkspaceId || cache?.activeWorkspaceId;
      const nameIn = (list: Workspace[] = []) =>
        list.find(({ id }) => id === activeId)?.name.trim();
      setName(nameIn(cache?.workspaces) || nameIn(workspaces) || "");
    });
  }, [activeWorkspaceId, workspaces]);

  return name;
}
