import { parseStoredJson, readStoredJson, writeStoredText } from "@/support/localStore";
import { dispatchPageEvent, onPageEvent } from "@/support/pageEvents";
import { asNumber, isRecord } from "@/support/values";
import { i18n } from "./i18n";
import { systemLanguage, type UiLanguage } from "./systemLanguage";

/** The name of the storage key, and of the window event that announces a write to it. */
const PREFERENCE_KEY = "quillora_ui_language";

export type UiLanguageMode = "auto" | UiLanguage;

interface UiLanguagePreference {
  mode: UiLanguageMode;
  /** The language that the mode gave when it was set. */
  resolved?: UiLanguage;
  updatedAt: number;
}

let lastModeSetAt = 0;
let followsPreference = false;

function isUiLanguage(value: unknown): value is UiLanguage {
  return value === "en" || value === "de";
}

export function normalizeUiLanguageMode(value: unknown): UiLanguageMode {
  return isUiLanguage(value) ? value : "auto";
}

export function resolveUiLanguage(mode: UiLanguageMode): UiLanguage {
  return isUiLanguage(mode) ? mode : systemLanguage();
}

function toPreference(value: unknown): UiLanguagePreference | null {
  if (!isRecord(value)) return null;
  return {
    mode: normalizeUiLanguageMode(value.mode),
    resolved: isUiLanguage(value.resolved) ? value.resolved : undefined,
    updatedAt: asNumber(value.updatedAt) ?? 0,
  };
}

function readUiLanguagePreference(): UiLanguagePreference | null {
  return toPreference(readStoredJson(PREFERENCE_KEY));
}

function writeUiLanguagePreference(mode: UiLanguageMode, resolved: UiLanguage): void {
  const preference: UiLanguagePreference = { mode, resolved, updatedAt: Date.now() };
  writeStoredText(PREFERENCE_KEY, JSON.stringify(preference), (error) =>
    console.warn("[i18n] Failed to write localStorage cache:", error),
  );
  dispatchPageEvent(PREFERENCE_KEY, preference);
}

/** The storage event brings the other page's writes, the window event this page's own. */
function subscribeUiLanguagePreference(
  onChange: (preference: UiLanguagePreference | null) => void,
): () => void {
  const onStorage = ({ key, newValue }: StorageEvent) => {
    if (key === PREFERENCE_KEY) onChange(toPreference(parseStoredJson(newValue)));
  };
  window.addEventListener("storage", onStorage);
  const stopOwnWrites = onPageEvent(PREFERENCE_KEY, (detail) => onChange(toPreference(detail)));
  return () => {
    window.removeEventListener("storage", onStorage);
    stopOwnWrites();
  };
}

async function switchTo(language: UiLanguage): Promise<void> {
  if (i18n.language !== language) await i18n.changeLanguage(language);
}

/** Applies the stored choice to this page, which follows every later choice from then on. */
export async function initUiLanguage(): Promise<typeof i18n> {
  if (!followsPreference) {
    followsPreference = true;
    subscribeUiLanguagePreference((preference) => {
      if (preference?.resolved) void switchTo(preference.resolved);
    });
  }

  const stored = readUiLanguagePreference();
  // A choice that could not be stored must not give way to the older record.
  const ownChoiceIsNewer = lastModeSetAt > 0 && (stored?.updatedAt ?? 0) < lastModeSetAt;
  if (!ownChoiceIsNewer) {
    await switchTo(stored?.resolved ?? resolveUiLanguage(stored?.mode ?? "auto"));
  }
  return i18n;
}

export async function setUiLanguageMode(mode: UiLanguageMode): Promise<void> {
  const resolved = resolveUiLanguage(mode);
  const now = Date.now();
  writeUiLanguagePreference(mode, resolved);
  lastModeSetAt = Math.max(lastModeSetAt, now);
  await Promise.all([initUiLanguage(), switchTo(resolved)]);
}
