import { readStoredText, writeStoredText } from "@/support/localStore";
import { dispatchPageEvent, onPageEvent } from "@/support/pageEvents";

const STORAGE_KEY = "quillora_desktop_show_floating_bar";
const CHANGE_EVENT = "quillora-floating-bar-changed";

/** The bar is shown unless the user has switched it off. */
export function readFloatingBarPreference(): boolean {
  return readStoredText(STORAGE_KEY) !== "false";
}

export function saveFloatingBarPreference(show: boolean): void {
  const saved = writeStoredText(STORAGE_KEY, String(show), (error) =>
    console.error("Failed to save floating bar preference:", error),
  );
  if (saved) dispatchPageEvent(CHANGE_EVENT, show);
}

export function onFloatingBarPreferenceChanged(listener: (show: boolean) => void): () => void {
  return onPageEvent(CHANGE_EVENT, (detail) => listener(Boolean(detail)));
}
