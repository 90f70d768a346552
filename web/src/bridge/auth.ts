import { invoke } from "./commands";
import type { AuthState } from "./records";

export async function getAuthState(): Promise<AuthState> {
  const { authenticated, user_email, unsaved_reason } = await invoke("get_auth_state");
  return { authenticated, user_email: user_email ?? null, unsaved_reason: unsaved_reason ?? null };
}

export async function signOut(options: { endBrowserSession?: boolean } = {}): Promise<void> {
  await invoke("sign_out", { endBrowserSession: options.endBrowserSession === true });
}
