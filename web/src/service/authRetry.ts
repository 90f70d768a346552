import { signOut } from "@/bridge/auth";
import { invoke } from "@/bridge/commands";
import { errorText } from "@/support/errorText";
import { dispatchPageEvent } from "@/support/pageEvents";

export const REFRESH_PATH = "/auth/refresh";

const UNAUTHORIZED = 401;
/** The native refresh gives up after 25 s; this ends the wait should its answer be lost. */
export const REFRESH_TIME_LIMIT_MS = 30_000;

/** What the native refresh answers when the service has refused the session. */
const REFUSALS = [/^Session expired$/, /^Refresh failed 40[13]$/];

let pendingRefresh: Promise<string> | null = null;

/**
 * A 401 earns one refresh and one more attempt; after that the session is over. A refresh that
 * fails without a refusal (no network, a time-out, a 5xx) keeps the session: it rejects with
 * that failure, and the next request that meets a 401 tries again.
 */
export async function decideAuthRetry(failure: {
  status: number | undefined;
  url: string;
  alreadyRetried: boolean;
}): Promise<"retry" | "reject"> {
  if (failure.status !== UNAUTHORIZED) return "reject";
  if (failure.alreadyRetried || failure.url.includes(REFRESH_PATH)) {
    await forceLogout();
    return "reject";
  }
  try {
    await refreshAccessTokenShared();
    return "retry";
  } catch (error) {
    if (await sessionHasEnded(errorText(error))) {
      await forceLogout();
      return "reject";
    }
    throw new Error(errorText(error));
  }
}

/** The native side keeps no session once the service has refused it, or it was cleared. */
async function sessionHasEnded(refreshError: string): Promise<boolean> {
  if (REFUSALS.some((refusal) => refusal.test(refreshError))) return true;
  const state = await invoke("get_auth_state").catch(() => null);
  return state !== null && !state.authenticated;
}

/** Requests that meet an expired token together wait for the same refresh. */
function refreshAccessTokenShared(): Promise<string> {
  pendingRefresh ??= withinTimeLimit(invoke("refresh_access_token")).finally(() => {
    pendingRefresh = null;
  });
  return pendingRefresh;
}

function withinTimeLimit<T>(promise: Promise<T>): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expired = new Promise<never>((_, reject) => {
    timer = setTimeout(
      () => reject(new Error("The service did not answer in time")),
      REFRESH_TIME_LIMIT_MS,
    );
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

async function forceLogout(): Promise<void> {
  // The page must return to the sign-in screen even when the tokens could not be removed.
  await signOut().catch(() => {});
  dispatchPageEvent("quillora-auth-error-logout");
}
