import { useCallback, useEffect, useRef, useState } from "react";
import { getCurrentUser } from "@/service/currentUser";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { onPageEvent } from "@/support/pageEvents";

const RECENT_GUIDE_COUNT = 5;

export interface RecentGuidesState {
  recentDocuments: DocumentRecord[];
  recentDocumentsLoading: boolean;
  /** The last load failed: what is shown is older, or nothing at all. */
  recentDocumentsFailed: boolean;
  recentSearch: string;
  onRecentSearchChange: (search: string) => void;
}

async function fetchRecentGuides(): Promise<DocumentRecord[]> {
  const workspaceId = (await getCurrentUser())?.activeWorkspaceId;
  if (!workspaceId) return [];
  const { documents } = await documentService.getDocuments({
    workspaceId,
    limit: RECENT_GUIDE_COUNT,
    sortBy: "createdAt",
    order: "desc",
  });
  return documents;
}

/** The newest guides of the active workspace, kept current while no capture runs. */
export function useRecentGuides(isCapturing: boolean): RecentGuidesState {
  const [recentDocuments, setRecentDocuments] = useState<DocumentRecord[]>([]);
  const [recentDocumentsLoading, setLoading] = useState(true);
  const [recentDocumentsFailed, setFailed] = useState(false);
  const [recentSearch, onRecentSearchChange] = useState("");
  const newestLoad = useRef(0);

  const loadRecentGuides = useCallback(async () => {
    const load = ++newestLoad.current;
    setLoading(true);
    const guides = await fetchRecentGuides().catch(() => undefined);
    if (load !== newestLoad.current) return;
    if (guides) setRecentDocuments(guides);
    setFailed(!guides);
    setLoading(false);
  }, []);

  useEffect(() => {
    if (isCapturing) return;
    void loadRecentGuides();
    const subscriptions = [
      onPageEvent("workspaceChanged", loadRecentGuides),
      onPageEvent("captureCompleted", loadRecentGuides),
    ];
    return () => {
      for (const unsubscribe of subscriptions) unsubscribe();
    };
  }, [isCapturing, loadRecentGuides]);

  return {
    recentDocuments,
    recentDocumentsLoading,
    recentDocumentsFailed,
    recentSearch,
    onRecentSearchChange,
  };
}
