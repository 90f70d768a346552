import { useEffect, useEffectEvent, useState } from "react";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { errorText } from "@/support/errorText";

interface LoadOutcomes {
  onLoaded: () => void;
  onFailed: () => void;
}

/** The document in the detail: one chosen from the list, or the one loaded for `idToLoad`. */
export function useShownDocument(idToLoad: string | undefined, outcomes: LoadOutcomes) {
  const [document, setDocument] = useState<DocumentRecord>();
  const [loading, setLoading] = useState(Boolean(idToLoad));
  const onLoaded = useEffectEvent(outcomes.onLoaded);
  const onFailed = useEffectEvent(outcomes.onFailed);

  useEffect(() => {
    setLoading(Boolean(idToLoad));
    if (!idToLoad) return;
    let current = true;

    async function load(id: string) {
      try {
        const loaded = await documentService.getDocument(id, true);
        if (!current) return;
        setDocument(loaded);
        setTimeout(() => current && onLoaded());
      } catch (error) {
        if (!current) return;
        console.error("[DocumentsView] Failed to load document:", errorText(error), id);
        onFailed();
      }
      setLoading(false);
    }

    setDocument(undefined);
    void load(idToLoad);
    return () => {
      current = false;
    };
  }, [idToLoad]);

  return { document, loading, setDocument };
}
