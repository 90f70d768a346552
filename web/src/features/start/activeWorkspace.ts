import { type CurrentUser, getCurrentUser } from "@/service/currentUser";
import { readWorkspaceListCache, saveWorkspaceListCache } from "@/service/workspaceListCache";
import type { Workspace } from "@/service/workspaceRecord";
import { authStore, FALLBACK_USER_ID } from "@/state/authStore";

/** Keeps the auth store and the workspace list cache in step with the service's active workspace. */

export function workspaceOrFirst(workspaces: Workspace[], id?: string): Workspace | undefined {
  return workspaces.find((workspace) => workspace.id === id) ?? workspaces[0];
}

function activateForUser(activeWorkspaceId: string): void {
  const { user, login } = authStore.getState();
  if (user && user.activeWorkspaceId !== activeWorkspaceId) login({ ...user, activeWorkspaceId });
}

async function saveCache(workspaces: Workspace[], activeWorkspaceId: string, userId?: string) {
  const { user } = authStore.getState();
  // An answer that comes after a sign-out must not fill the cache again.
  if (!user) return;
  await saveWorkspaceListCache({
    userId: userId || user.id || FALLBACK_USER_ID,
    workspaces,
    activeWorkspaceId,
    subscriptionPlan: user.subscriptionPlan,
  });
}

export function activeWorkspaceIdOf(currentUser: CurrentUser | null): string | undefined {
  return currentUser?.activeWorkspaceId || authStore.getState().user?.activeWorkspaceId;
}

export async function rememberLoaded(
  workspaces: Workspace[],
  active: Workspace,
  currentUser: CurrentUser | null,
): Promise<void> {
  await saveCache(workspaces, active.id, currentUser?.userId);
  activateForUser(active.id);
}

export async function rememberSwitched(workspace: Workspace): Promise<void> {
  const { user, checkPermissions } = authStore.getState();
  checkPermissions();
  if (!user) return;
  activateForUser(workspace.id);
  const cache = await readWorkspaceListCache();
  if (cache) await saveCache(cache.workspaces, workspace.id);
}

export async function rememberCreated(workspace: Workspace): Promise<void> {
  authStore.getState().checkPermissions();
  const currentUser = await getCurrentUser();
  const activeId = currentUser?.activeWorkspaceId || workspace.id;
  activateForUser(activeId);
  const cache = await readWorkspaceListCache();
  await saveCache([...(cache?.workspaces ?? []), workspace], activeId, currentUser?.userId);
}
