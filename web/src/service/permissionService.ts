import { asRecord } from "@/support/values";
import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { dataOrBody } from "./envelope";
import { asId } from "./recordId";

interface WorkspacePermissions {
  workspace: { id?: string };
  permissions: { documents: { edit: boolean } };
}

interface DocumentWebLink {
  manage: boolean;
  labelKey: "documents.edit" | "documents.viewOnWebsite";
  labelFallback: string;
  /** Relative to the web base. */
  path: string;
}

/** Never cached, since a role can change at any time. Null when it cannot be found out. */
async function readWorkspacePermissions(workspaceId: string): Promise<WorkspacePermissions | null> {
  if (!workspaceId) return null;
  try {
    const path = `/workspaces/${pathSegment(workspaceId)}/members/me/permissions`;
    const { workspace, permissions } = asRecord(dataOrBody(await apiClient.get(path)));
    const edit = asRecord(asRecord(permissions).documents).edit === true;
    return {
      workspace: { id: asId(asRecord(workspace).id) },
      permissions: { documents: { edit } },
    };
  } catch (error) {
    console.error("Error reading workspace permissions:", error);
    return null;
  }
}

function canEditDocument(
  documentWorkspaceId: string | undefined,
  permissionWorkspaceId: string | undefined,
  mayEditDocuments: boolean | undefined,
): boolean {
  const sameWorkspace = !!documentWorkspaceId && documentWorkspaceId === permissionWorkspaceId;
  return sameWorkspace && mayEditDocuments === true;
}

/** `canEdit` is null while it is not yet known. */
export function documentWebLink(documentId: string, canEdit: boolean | null): DocumentWebLink {
  const path = `/documents/${pathSegment(documentId)}`;
  if (canEdit === true) {
    return {
      manage: true,
      labelKey: "documents.edit",
      labelFallback: "Manage",
      path: `${path}/edit`,
    };
  }
  return {
    manage: false,
    labelKey: "documents.viewOnWebsite",
    labelFallback: "View document in website",
    path,
  };
}

export async function resolveDocumentWebLink(
  documentId: string,
  workspaceId: string | undefined,
): Promise<DocumentWebLink> {
  const answer = await readWorkspacePermissions(workspaceId ?? "");
  const mayEdit = answer?.permissions.documents.edit;
  return documentWebLink(documentId, canEditDocument(workspaceId, answer?.workspace.id, mayEdit));
}
