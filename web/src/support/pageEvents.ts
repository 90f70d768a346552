import { useEffect, useEffectEvent } from "react";

/** Window events by which the features of one page tell each other things, with their details. */
interface PageEvents {
  completeCapture: undefined;
  captureCompleted: { id?: string };
  workspaceChanged: { id: string; name: string };
  "quillora-auth-error-logout": string | undefined;
  "quillora-floating-bar-changed": unknown;
  quillora_ui_language: unknown;
}

type PageEventName = keyof PageEvents;
type Detail<Name extends PageEventName> = undefined extends PageEvents[Name]
  ? [detail?: PageEvents[Name]]
  : [detail: PageEvents[Name]];

export function dispatchPageEvent<Name extends PageEventName>(
  name: Name,
  ...[detail]: Detail<Name>
): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}

export function onPageEvent<Name extends PageEventName>(
  name: Name,
  handler: (detail: PageEvents[Name]) => void,
): () => void {
  const listener = (event: Event) => handler((event as CustomEvent<PageEvents[Name]>).detail);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}

/** Listens while the component is mounted; the latest handler is the one that is called. */
export function usePageEvent<Name extends PageEventName>(
  name: Name,
  handler: (detail: PageEvents[Name]) => void,
): void {
  const handle = useEffectEvent(handler);
  useEffect(() => onPageEvent(name, (detail) => handle(detail)), [name]);
}
