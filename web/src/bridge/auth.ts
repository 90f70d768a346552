import { invoke } from "./commands";
import type { AuthState } from "./records";

export async function getAuthState(): Promise<AuthState> {
  const { authenticated, user_email, unsaved_reason } = await invoke("get_auth_state");
  return { authenticated, user_email: user_email ?? null, unsaved_reason: unsaved_reason ?? null };
}

interface RunningSignOut {
  endsBrowserSession: boolean;
  done: Promise<void>;
}

let running: RunningSignOut | null = null;

/**
 * A sign-out asked for while one runs joins it, and learns how it ended. The shell takes them one
 * at a time, and one that waits for a keyring may take seconds: were each caller to send its own,
 * the requests refused meanwhile would queue sign-out after sign-out, and the page would drop the
 * one that failed for the next, so that the user never learnt that the session may come back.
 */
export function signOut(options: { endBrowserSession?: boolean } = {}): Promise<void> {
  const endBrowserSession = options.endBrowserSession === true;
  if (running && (running.endsBrowserSession || !endBrowserSession)) return running.done;
  // One that also ends the browser's session goes after the one that does not.
  const before = running?.done.catch(() => {}) ?? Promise.resolve();
  const entry: RunningSignOut = {
    endsBrowserSession: endBrowserSession,
    done: before
      .then(() => invoke("sign_out", { endBrowserSession }))
      .then(() => {})
      .finally(() => {
        // Before any caller resumes, so that one asking again sends a sign-out of its own.
        if (running === entry) running = null;
      }),
  };
  running = entry;
  return entry.done;
}
