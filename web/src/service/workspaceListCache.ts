import { readStoredJson, writeStoredText } from "@/support/localStore";
import { asRecord, asText } from "@/support/values";
import { normalizeWorkspaces, type Workspace } from "./workspaceRecord";

/** The last known workspaces, shown until the service has answered. */
interface WorkspaceListCacheRecord {
  userId: string;
  workspaces: Workspace[];
  activeWorkspaceId: string;
  subscriptionPlan?: string;
}

const CACHE_KEY = "quillora_workspace_list_cache_v1";

export async function readWorkspaceListCache(): Promise<WorkspaceListCacheRecord | null> {
  const stored = asRecord(readStoredJson(CACHE_KEY));
  const userId = asText(stored.userId);
  const activeWorkspaceId = asText(stored.activeWorkspaceId);
  const workspaces = normalizeWorkspaces(stored.workspaces);
  if (userId === undefined || activeWorkspaceId === undefined || workspaces.length === 0) {
    return null;
  }
  return {
    userId,
    workspaces,
    activeWorkspaceId,
    subscriptionPlan: asText(stored.subscriptionPlan),
  };
}

export async function saveWorkspaceListCache(record: WorkspaceListCacheRecord): Promise<void> {
  writeStoredText(CACHE_KEY, JSON.stringify(record), (error) =>
    console.warn("[workspaceListCache] save failed", error),
  );
}

export async function clearWorkspaceListCache(): Promise<void> {
  writeStoredText(CACHE_KEY, null, (error) =>
    console.warn("[workspaceListCache] clear failed", error),
  );
}
