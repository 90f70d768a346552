import { useEffect, useState } from "react";
import type { DocumentRecord, DocumentStepRecord } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { stepService } from "@/service/stepService";
import { getDesktopAnalyticsViewerId } from "@/service/viewerId";
import { withoutNavigationSteps } from "@/steps/navigationSteps";
import { isDescriptionPending, isVideoGenerating } from "./generation";

const REFRESH_INTERVAL_MS = 20_000;

export interface Guide {
  document: DocumentRecord;
  steps: DocumentStepRecord[];
}

/** A document that only counts its steps leaves the known ones in place. */
function toGuide(document: DocumentRecord, knownSteps: DocumentStepRecord[] = []): Guide {
  return { document, steps: Array.isArray(document.steps) ? document.steps : knownSteps };
}

/** A guide whose steps could not be loaded still has the count that its card showed. */
function shownStepCount({ document, steps }: Guide, failed: boolean): number {
  const stepsUnknown = failed && steps.length === 0 && typeof document.steps === "number";
  return stepsUnknown ? Number(document.steps) : withoutNavigationSteps(steps).length;
}

function refreshed(shown: Guide, document: DocumentRecord): Guide {
  const variables = document.variables?.length ? document.variables : shown.document.variables;
  return toGuide({ ...document, variables }, shown.steps);
}

function countView(id: string): void {
  const viewerUuid = getDesktopAnalyticsViewerId();
  // A lost count is of no concern to the reader.
  documentService.incrementView(id, { viewerUuid, viewSource: "workspace" }).catch(() => {});
}

/** Loads the whole guide, and keeps asking while the service is still writing parts of it. */
export function useDocumentDetail(
  given: DocumentRecord,
): Guide & { stepCount: number; loading: boolean; failed: boolean } {
  const { id } = given;
  const [guide, setGuide] = useState(() => toGuide(given));
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);
  const unfinished = isVideoGenerating(guide.document) || guide.steps.some(isDescriptionPending);

  useEffect(() => {
    let current = true;

    async function load() {
      const document = await documentService.getDocument(id, true);
      if (!current) return;
      setGuide((shown) => toGuide(document, shown.steps));
      if (!Array.isArray(document.steps)) {
        const steps = await stepService.getDocumentSteps(id);
        if (!current) return;
        setGuide({ document, steps });
      }
      countView(id);
    }

    setLoading(true);
    setFailed(false);
    load()
      .catch((error) => {
        console.error("Failed to load document details", error);
        if (current) setFailed(true);
      })
      .finally(() => current && setLoading(false));
    return () => {
      current = false;
    };
  }, [id]);

  useEffect(() => {
    if (!unfinished) return;
    let current = true;

    async function refresh() {
      try {
        const document = await documentService.getDocument(id, true);
        if (!current) return;
        setGuide((shown) => refreshed(shown, document));
        // With its steps, the guide that could not be loaded in full now is.
        if (Array.isArray(document.steps)) setFailed(false);
      } catch (error) {
        console.error("Failed to refresh document", error);
      }
    }

    const timer = setInterval(refresh, REFRESH_INTERVAL_MS);
    return () => {
      current = false;
      clearInterval(timer);
    };
  }, [id, unfinished]);

  return { ...guide, stepCount: shownStepCount(guide, failed), loading, failed };
}
