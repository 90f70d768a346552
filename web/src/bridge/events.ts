import { useEffect, useEffectEvent } from "react";
import { invoke } from "./commands";
import type {
  AuthState,
  CaptureEvent,
  CaptureFailure,
  RecordingState,
  StepCountMessage,
  UpdateProgress,
  VoiceLevelMessage,
  VoiceStatusMessage,
  WindowLabel,
} from "./records";
import { shellObject } from "./shellObject";

/** Each event that crosses the bridge, with its payload. */
export interface ShellEvents {
  // From the native side.
  "capture-event": CaptureEvent;
  "capture-error": string | CaptureFailure;
  "recording-state-changed": RecordingState;
  "input-hook-failed": string;
  /** The id of a click that reached the program's own tray. */
  "capture-event-withdrawn": string;
  "auth-success": AuthState;
  "auth-error": string;
  /** Why the sign-in cannot be saved, each time that changes; null once a save works. */
  "auth-session-unsaved": string | null;

  // From the shell itself.
  "window/focus-changed": boolean;
  "deep_link/new-url": string[];
  "updater/progress": UpdateProgress;

  // From the main page to the floating bar.
  "capture-step-count": StepCountMessage;
  "voice-status": VoiceStatusMessage;
  "voice-level": VoiceLevelMessage;

  // From the floating bar.
  "capture-step-count-request": null;
  "capture-complete-requested": null;
  "capture-discard-requested": null;
  "voice-toggle-requested": null;
}

export type ShellEventName = keyof ShellEvents;
type Handler<Name extends ShellEventName> = (event: { payload: ShellEvents[Name] }) => void;
type Payload<Name extends ShellEventName> = ShellEvents[Name] extends null
  ? []
  : [payload: ShellEvents[Name]];

export async function listen<Name extends ShellEventName>(
  name: Name,
  handler: Handler<Name>,
): Promise<() => void> {
  return shellObject().listen(name, (payload) =>
    handler({ payload: payload as ShellEvents[Name] }),
  );
}

export async function emit<Name extends ShellEventName>(
  event: Name,
  ...[payload]: Payload<Name>
): Promise<void> {
  await invoke("event/emit", { event, payload: payload ?? null });
}

export async function emitTo<Name extends ShellEventName>(
  label: WindowLabel,
  event: Name,
  ...[payload]: Payload<Name>
): Promise<void> {
  await invoke("event/emit_to", { label, event, payload: payload ?? null });
}

/** Like `listen`, but can be ended at once, even before the registration has completed. */
export function subscribe<Name extends ShellEventName>(
  name: Name,
  handler: (payload: ShellEvents[Name]) => void,
): () => void {
  let active = true;
  const registration = listen(name, ({ payload }) => {
    if (active) handler(payload);
  }).catch((error) => console.error(`Failed to listen to ${name}:`, error));
  return () => {
    active = false;
    void registration.then((unlisten) => unlisten?.());
  };
}

/** Listens while the component is mounted; the latest handler is the one that is called. */
export function useShellEvent<Name extends ShellEventName>(
  name: Name,
  handler: (payload: ShellEvents[Name]) => void,
): void {
  const handle = useEffectEvent(handler);
  useEffect(() => subscribe(name, (payload) => handle(payload)), [name]);
}
