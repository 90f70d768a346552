import { useCallback, useEffect, useRef, useState } from "react";
import { getCurrentUser } from "@/service/currentUser";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { useAuthStore } from "@/state/authStore";
import { usePageEvent } from "@/support/pageEvents";

const LIST_LIMIT = 50;
const LOAD_DELAY_MS = 300;

async function fetchDocuments(
  knownWorkspaceId: string | undefined,
  search: string,
): Promise<DocumentRecord[]> {
  const currentUser = await getCurrentUser();
  const workspaceId = knownWorkspaceId || currentUser?.activeWorkspaceId;
  if (!workspaceId) return [];
  const { documents } = await documentService.getDocuments({
    workspaceId,
    search,
    limit: LIST_LIMIT,
    sortBy: "createdAt",
    order: "desc",
  });
  return documents;
}

/** The active workspace's documents, searched at the service. Nothing is asked while `waiting`. */
export function useDocumentList(waiting: boolean) {
  const [documents, setDocuments] = useState<DocumentRecord[]>([]);
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);
  const [search, setSearch] = useState("");
  const [chosenWorkspaceId, setChosenWorkspaceId] = useState<string>();
  const activeWorkspaceId = useAuthStore((state) => state.user?.activeWorkspaceId);
  const workspaceId = chosenWorkspaceId ?? activeWorkspaceId;
  const newestLoad = useRef(0);

  usePageEvent("workspaceChanged", (workspace) => {
    if (workspace?.id) setChosenWorkspaceId(workspace.id);
  });

  const load = useCallback(async () => {
    const number = ++newestLoad.current;
    setLoading(true);
    const found = await fetchDocuments(workspaceId, search).catch((error) => {
      console.error("[DocumentsView] Failed to load documents:", error);
      return undefined;
    });
    if (number !== newestLoad.current) return;
    // What was listed stays listed, so that a failure does not read as "No documents yet".
    if (found) setDocuments(found);
    setFailed(!found);
    setLoading(false);
  }, [workspaceId, search]);

  useEffect(() => {
    if (waiting) return;
    const timer = setTimeout(load, LOAD_DELAY_MS);
    return () => clearTimeout(timer);
  }, [waiting, load]);

  return { documents, loading, failed, search, setSearch, load };
}

export type DocumentListState = ReturnType<typeof useDocumentList>;
