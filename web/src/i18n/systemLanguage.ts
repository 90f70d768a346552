export type UiLanguage = "en" | "de";

/** The interface language that the web view's own language asks for. */
export function systemLanguage(): UiLanguage {
  return /^de(-|$)/i.test(navigator.language ?? "") ? "de" : "en";
}
