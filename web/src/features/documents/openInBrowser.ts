import { invoke } from "@/bridge/commands";
import { isDesktopShell } from "@/bridge/shellObject";
import { getWebBase } from "@/service/addresses";
import type { DocumentRecord } from "@/service/documentRecord";
import { resolveDocumentWebLink } from "@/service/permissionService";

async function openInBrowser(url: string): Promise<void> {
  if (isDesktopShell()) await invoke("open_external_url", { url });
  else window.open(url, "_blank", "noopener,noreferrer");
}

/** Opens the editor for those who may edit the document, else its page. Never fails. */
export async function openDocumentInBrowser({ id, workspaceId }: DocumentRecord): Promise<void> {
  try {
    const link = await resolveDocumentWebLink(id, workspaceId);
    await openInBrowser(getWebBase() + link.path);
  } catch (error) {
    console.error("Failed to open document in browser:", error);
  }
}
