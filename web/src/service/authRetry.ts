import { invoke } from "@/bridge/commands";
import { dispatchPageEvent } from "@/support/pageEvents";

export const REFRESH_PATH = "/auth/refresh";

const UNAUTHORIZED = 401;

let pendingRefresh: Promise<string> | null = null;

/** A 401 earns one refresh and one more attempt; after that the session is over. */
export async function decideAuthRetry(failure: {
  status: number | undefined;
  url: string;
  alreadyRetried: boolean;
}): Promise<"retry" | "reject"> {
  if (failure.status !== UNAUTHORIZED) return "reject";
  const mayRefresh = !failure.alreadyRetried && !failure.url.includes(REFRESH_PATH);
  if (mayRefresh && (await refreshSucceeds())) return "retry";
  await forceLogout();
  return "reject";
}

function refreshSucceeds(): Promise<boolean> {
  return refreshAccessTokenShared().then(
    () => true,
    () => false,
  );
}

/** Requests that meet an expired token together wait for the same refresh. */
function refreshAccessTokenShared(): Promise<string> {
  pendingRefresh ??= invoke("refresh_access_token").finally(() => {
    pendingRefresh = null;
  });
  return pendingRefresh;
}

async function forceLogout(): Promise<void> {
  // The page must return to the sign-in screen even when the tokens could not be removed.
  await invoke("sign_out").catch(() => {});
  dispatchPageEvent("quillora-auth-error-logout");
}
