import { asRecord } from "@/support/values";
import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { acceptedBody, dataOrBody, throwIfNotDone } from "./envelope";
import { normalizeWorkspace, normalizeWorkspaces, type Workspace } from "./workspaceRecord";

const LIST_FAILED = "Failed to load workspaces";
const SWITCH_FAILED = "Failed to switch workspace";

export const workspaceService = {
  async getWorkspaces(): Promise<{ workspaces: Workspace[] }> {
    const answer = asRecord(
      dataOrBody(acceptedBody(await apiClient.get("/workspaces"), LIST_FAILED)),
    );
    return { workspaces: normalizeWorkspaces(answer.workspaces) };
  },

  async switchWorkspace(id: string): Promise<void> {
    // The service has switched once it answers without an error, whatever the body holds.
    throwIfNotDone(await apiClient.patch(`/workspaces/${pathSegment(id)}/switch`), SWITCH_FAILED);
  },

  async createWorkspace(record: { name: string; description?: string }): Promise<Workspace> {
    const created = normalizeWorkspace(dataOrBody(await apiClient.post("/workspaces", record)));
    if (!created) throw new Error("Failed to create workspace");
    return created;
  },
};
