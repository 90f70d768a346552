import { createStore } from "zustand";
import { appendAppLog } from "@/bridge/appLog";
import { getAuthState, signOut } from "@/bridge/auth";
import { currentWindow } from "@/bridge/currentWindow";
import { subscribe } from "@/bridge/events";
import type { AuthState } from "@/bridge/records";
import { t } from "@/i18n/i18n";
import { fetchCurrentUser, getCurrentUser } from "@/service/currentUser";
import { errorText } from "@/support/errorText";
import { dispatchPageEvent, onPageEvent } from "@/support/pageEvents";
import { startDeepLinkLogger } from "./deepLinkLogger";
import { devSetAccessToken, setAuthConfig, startBrowserLogin } from "./signInCommands";

const POLL_INTERVAL_MS = 2000;
const SIGN_IN_TIMEOUT_MS = 120_000;
/** As long as a refresh may take: a service that drops packets must not hold the loading screen. */
export const START_CHECK_LIMIT_MS = 25_000;
const UNAUTHORIZED = 401;

interface SignInState {
  authenticated: boolean;
  /** The first check has not finished. */
  loading: boolean;
  /** A sign-in in the browser is being waited for. */
  loggingIn: boolean;
  error: string | null;
  user: { email: string } | null;
  /** Why the session ends with the program, as the native side could not save it. */
  unsavedReason: string | null;
}

const SIGNED_OUT = { authenticated: false, user: null, unsavedReason: null };

/** The native side's words for an exchange that the service refused without a message. */
const SERVICE_STATUS = /^The service answered with status (\d{3})$/;

const log = (message: string) => void appendAppLog(message);

/** Translates what the native side says in its own words; the service's messages stay as they are. */
function shownError(message: string): string {
  const status = SERVICE_STATUS.exec(message)?.[1];
  return status ? t("extension:chrome.serviceStatus", { status }) : message;
}

/** A command fails with a plain text that was not written for the user. */
function messageOr(fallback: string, error: unknown): string {
  return error instanceof Error ? error.message : fallback;
}

/** The native side signs the user in and keeps the tokens; this asks, waits and reflects. */
export class SignInFlow {
  readonly store = createStore<SignInState>(() => ({
    ...SIGNED_OUT,
    loading: true,
    loggingIn: false,
    error: null,
  }));

  /** Grows with each sign-in and sign-out, so that a check which began before can tell. */
  private generation = 0;
  /** What the native side last said, for a first check that the service keeps waiting. */
  private stored: AuthState | null = null;

  /** Answers the function that stops it. */
  start(): () => void {
    let stopped = false;
    void setAuthConfig()
      .catch((error) => log(`auth config failed: ${errorText(error)}`))
      .then(() => (stopped ? undefined : this.firstCheck()));

    const subscriptions = [
      startDeepLinkLogger(),
      subscribe("auth-success", (state) => this.onSuccess(state)),
      subscribe("auth-error", (message) => this.onError(message)),
      subscribe("auth-session-unsaved", (unsavedReason) => this.store.setState({ unsavedReason })),
      onPageEvent("quillora-auth-error-logout", () => this.onForcedLogout()),
    ];
    return () => {
      stopped = true;
      for (const end of subscriptions) end();
    };
  }

  /** Looks for a sign-in whose event went astray. Answers the function that ends the wait. */
  waitForBrowser(): () => void {
    const polling = setInterval(() => this.poll(), POLL_INTERVAL_MS);
    const unsubscribe = subscribe("window/focus-changed", (focused) => focused && this.poll());
    const timeout = setTimeout(
      () => this.stopWaiting("Sign-in timed out. Click below to try again."),
      SIGN_IN_TIMEOUT_MS,
    );
    return () => {
      clearInterval(polling);
      unsubscribe();
      clearTimeout(timeout);
    };
  }

  readonly refresh = async ({ keepSignedIn = false } = {}): Promise<void> => {
    const generation = this.generation;
    const { authenticated, user_email, unsaved_reason = null } = await getAuthState();
    if (generation !== this.generation) return;
    this.stored = { authenticated, user_email };
    if (!authenticated) {
      if (!keepSignedIn) this.store.setState(SIGNED_OUT);
      return;
    }

    this.store.setState({ loggingIn: false, unsavedReason: unsaved_reason });
    const result = await fetchCurrentUser();
    if (generation !== this.generation) return;
    if (result.ok && result.user) {
      const email = result.user.email || user_email || "";
      this.store.setState({ authenticated: true, user: { email } });
    } else if (!result.ok && result.error.status === UNAUTHORIZED) {
      this.store.setState(SIGNED_OUT);
    } else {
      // A service that is out of reach does not end the session.
      this.markSignedIn(user_email);
    }
  };

  readonly login = async (): Promise<void> => {
    this.store.setState({ error: null, loggingIn: true });
    log("browser login started");
    try {
      await startBrowserLogin();
      log("browser opened");
    } catch (error) {
      const message = messageOr("Failed to open browser", error);
      this.stopWaiting(message);
      log(`browser login failed: ${message}`);
    }
  };

  readonly cancelLogin = (): void => this.stopWaiting(null);

  readonly logout = async (): Promise<void> => {
    const generation = ++this.generation;
    // Cleared before the wait, which would otherwise wipe an error that is set meanwhile.
    this.stopWaiting(null);
    const unfinished = await signOut().then(
      () => null,
      (error: unknown) => {
        log(`sign-out failed: ${errorText(error)}`);
        return t("extension:chrome.signOutUnfinished", { reason: errorText(error) });
      },
    );
    if (generation !== this.generation) return;
    this.store.setState(SIGNED_OUT);
    // The session ends in this window either way, but the user must know that it may come back.
    if (unfinished) this.store.setState({ error: unfinished });
  };

  readonly pasteToken = async (text: string): Promise<void> => {
    this.store.setState({ error: null });
    log(`[ui] dev token submit (len=${text.trim().length})`);
    try {
      await devSetAccessToken(text);
      const user = await getCurrentUser();
      if (!user) throw new Error("Invalid access token or authentication verification error");
      await this.onSuccess({ authenticated: true, user_email: user.email ?? null });
    } catch (error) {
      await this.rejectToken(messageOr("Invalid access token", error));
    }
  };

  private async rejectToken(message: string): Promise<void> {
    await signOut().catch(() => {});
    this.store.setState(SIGNED_OUT);
    log(`[ui] dev token failed: ${message}`);
    dispatchPageEvent("quillora-auth-error-logout", message);
    // Last, because the logout that the event sets off clears the error.
    this.store.setState({ error: message });
  }

  private async firstCheck(): Promise<void> {
    const generation = this.generation;
    const check = this.refresh().then(
      () => true,
      (error) => {
        log(`auth check failed: ${errorText(error)}`);
        return true;
      },
    );
    let timer: ReturnType<typeof setTimeout> | undefined;
    const limit = new Promise<false>((resolve) => {
      timer = setTimeout(resolve, START_CHECK_LIMIT_MS, false);
    });
    const finished = await Promise.race([check, limit]);
    clearTimeout(timer);
    if (!finished && generation === this.generation && this.stored?.authenticated) {
      // The check goes on, and what it finds still counts; the shell's requests say what fails.
      log("auth check is waiting for the service: showing the stored session");
      this.markSignedIn(this.stored.user_email);
    }
    this.store.setState({ loading: false });
  }

  private async poll(): Promise<void> {
    const generation = this.generation;
    const state = await getAuthState();
    if (state.authenticated && generation === this.generation) await this.onSuccess(state);
  }

  private async onSuccess({ authenticated, user_email, unsaved_reason }: AuthState): Promise<void> {
    this.generation++;
    this.stopWaiting(null);
    this.markSignedIn(user_email);
    if (unsaved_reason !== undefined) this.store.setState({ unsavedReason: unsaved_reason });
    // Any window may announce a sign-in, and one that leaves the flag out still means signed in.
    log(`auth-success event (authenticated=${authenticated ?? true})`);
    await this.refresh({ keepSignedIn: true });
    log(`auth state after refresh: authenticated=${(await getAuthState()).authenticated}`);
  }

  /** A link that is opened again fails to exchange its spent code, though the session is good. */
  private async onError(message: string): Promise<void> {
    const state = await getAuthState();
    if (state.authenticated) {
      log(`auth-error ignored (already signed in): ${message}`);
      await this.onSuccess(state);
    } else {
      this.stopWaiting(shownError(message));
      log(`auth-error: ${message}`);
      await currentWindow.setFocus().catch(() => {});
    }
  }

  private onForcedLogout(): void {
    log("[auth] quillora-auth-error-logout received: resetting auth state");
    this.generation++;
    this.store.setState({ ...SIGNED_OUT, loggingIn: false });
  }

  private markSignedIn(email: string | null): void {
    this.store.setState(({ user }) => ({ authenticated: true, user: email ? { email } : user }));
  }

  private stopWaiting(error: string | null): void {
    this.store.setState({ loggingIn: false, error });
  }
}
