import { asRecord } from "@/support/values";
import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { dataOrBody } from "./envelope";
import { normalizeWorkspace, normalizeWorkspaces, type Workspace } from "./workspaceRecord";

export const workspaceService = {
  async getWorkspaces(): Promise<{ workspaces: Workspace[] }> {
    const answer = asRecord(dataOrBody(await apiClient.get("/workspaces")));
    return { workspaces: normalizeWorkspaces(answer.workspaces) };
  },

  async switchWorkspace(id: string): Promise<void> {
    await apiClient.patch(`/workspaces/${pathSegment(id)}/switch`);
  },

  async createWorkspace(record: { name: string; description?: string }): Promise<Workspace> {
    const created = normalizeWorkspace(dataOrBody(await apiClient.post("/workspaces", record)));
    if (!created) throw new Error("Failed to create workspace");
    return created;
  },
};
