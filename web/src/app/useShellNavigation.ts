import { useEffect, useReducer } from "react";
import { keptAcrossRebuild } from "@/state/keptAcrossRebuild";
import { usePageEvent } from "@/support/pageEvents";

export type ShellView = "capture" | "documents" | "chat";

export interface ShellPlace {
  view: ShellView;
  documentsShell: "list" | "settings";
  documentIdToLoad?: string;
}

export const SETTINGS_PAGE: ShellPlace = { view: "documents", documentsShell: "settings" };
const START_SCREEN: ShellPlace = { view: "capture", documentsShell: "list" };

// The shell starts afresh in a new language, but whoever just chose it is still in the settings.
const useSettingsVisit = keptAcrossRebuild(() => ({ open: false }));

/** The settings page and a document to load both belong to the documents view, and end with it. */
function move(place: ShellPlace, changes: Partial<ShellPlace>): ShellPlace {
  const next = { ...place, ...changes };
  return next.view === "documents" ? next : { view: next.view, documentsShell: "list" };
}

export function useShellNavigation(
  view?: ShellView,
  documentsShell?: ShellPlace["documentsShell"],
) {
  const settingsVisit = useSettingsVisit();
  const start = settingsVisit.open ? SETTINGS_PAGE : START_SCREEN;
  const [place, navigate] = useReducer(move, {
    view: view ?? start.view,
    documentsShell: documentsShell ?? start.documentsShell,
  });

  useEffect(() => {
    if (view) navigate({ view });
  }, [view]);

  useEffect(() => {
    if (documentsShell) navigate({ documentsShell });
  }, [documentsShell]);

  useEffect(() => {
    settingsVisit.open = place.documentsShell === "settings";
  }, [settingsVisit, place.documentsShell]);

  function openDocument(id: string) {
    navigate({ view: "documents", documentsShell: "list", documentIdToLoad: id });
  }

  usePageEvent("captureCompleted", (created) => {
    if (created?.id) openDocument(created.id);
  });

  return { place, navigate, openDocument };
}

export type ShellNavigation = ReturnType<typeof useShellNavigation>;
