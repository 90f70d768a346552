import { act, fireEvent, render, screen } from "@testing-library/react";
import { type PropsWithChildren, type ReactNode, StrictMode } from "react";
import { beforeAll, beforeEach, describe, expect, test, vi } from "vitest";
import type { AuthState } from "@/bridge/records";
import { START_CHECK_LIMIT_MS } from "@/features/auth/signInFlow";
import { setUiLanguageMode } from "@/i18n/uiLanguage";
import { getApiBase, getWebBase } from "@/service/addresses";
import { fetchCurrentUser, getCurrentUser } from "@/service/currentUser";
import { getUserPreferences } from "@/service/userPreferences";
import { readWorkspaceListCache, saveWorkspaceListCache } from "@/service/workspaceListCache";
import { authStore } from "@/state/authStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import { elapse } from "@/testing/elapse";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { AppRoot } from "./AppRoot";

vi.mock("@/service/currentUser");
vi.mock("@/service/userPreferences");
vi.mock("./MainShell", () => ({
  MainShell: ({ notice }: { notice?: ReactNode }) => (
    <>
      {notice}
      <p>main shell</p>
    </>
  ),
}));
vi.mock("@/features/capture/CaptureSessionProvider", () => ({
  CaptureSessionProvider: ({ children }: PropsWithChildren) => children,
}));

const SIGNED_IN = { authenticated: true, user_email: "stored@example.com" };
const SIGNED_OUT = { authenticated: false, user_email: null };
const ADA = { userId: "u1", email: "ada@example.com", activeWorkspaceId: "w1" };

let shell: FakeShell;
let native: AuthState;

// The shell comes as a script of its own, which the first render would otherwise wait for.
beforeAll(() => import("./SignedInShell"));

const mainShell = () => screen.queryByText("main shell");
const signInScreen = () => screen.queryByRole("heading", { name: "Sign in to continue" });
const waitingNotice = () => screen.queryByText(/^Complete sign-in in your browser/);
const permissionsOf = (platform: string) => () => ({
  platform,
  screen_recording: true,
  accessibility: true,
  microphone: "granted",
});

async function startPage(state: AuthState) {
  native = state;
  render(<AppRoot />, { wrapper: StrictMode });
  await elapse();
}

async function press(name: string) {
  fireEvent.click(screen.getByRole("button", { name }));
  await elapse();
}

async function happen(event: () => unknown) {
  await act(async () => event());
  await elapse();
}

function serviceFails(status: number | undefined) {
  vi.mocked(fetchCurrentUser).mockResolvedValue({ ok: false, error: { status, message: "no" } });
  vi.mocked(getCurrentUser).mockResolvedValue(null);
}

function serviceTakes(milliseconds: number) {
  vi.mocked(fetchCurrentUser).mockImplementation(
    () => new Promise((answer) => setTimeout(answer, milliseconds, { ok: true, user: ADA })),
  );
}

beforeEach(async () => {
  vi.useFakeTimers();
  vi.stubGlobal("matchMedia", () => ({ addListener() {}, removeListener() {} }));
  vi.mocked(fetchCurrentUser).mockResolvedValue({ ok: true, user: ADA });
  vi.mocked(getCurrentUser).mockResolvedValue(ADA);
  vi.mocked(getUserPreferences).mockResolvedValue(null);
  await setUiLanguageMode("en");
  shell = installFakeShell({
    get_permission_status: permissionsOf("linux"),
    set_auth_config: () => null,
    get_auth_state: () => native,
    start_browser_login: () => null,
    sign_out: () => {
      native = SIGNED_OUT;
      return null;
    },
  });
});

describe("at start", () => {
  test("a stored session leads through the loading screen to the shell", async () => {
    serviceTakes(100);
    await startPage(SIGNED_IN);
    expect(screen.getByText("Loading…")).toBeInTheDocument();

    await elapse(100);
    expect(mainShell()).toBeInTheDocument();
    expect(authStore.getState().user).toEqual({
      id: "u1",
      email: "ada@example.com",
      activeWorkspaceId: "w1",
    });
    expect(shell.calls.find(({ command }) => command.includes("auth"))).toEqual({
      command: "set_auth_config",
      args: { apiBase: getApiBase() },
    });
  });

  test("a session that the service refuses leads to the sign-in screen", async () => {
    serviceFails(401);
    await startPage(SIGNED_IN);

    expect(signInScreen()).toBeInTheDocument();
  });

  test.each([undefined, 500])("a session outlasts a failure with status %s", async (status) => {
    serviceFails(status);
    await startPage(SIGNED_IN);

    expect(mainShell()).toBeInTheDocument();
    expect(authStore.getState().user).toEqual({ id: "desktop-user", email: "stored@example.com" });
  });

  test("a service that keeps the check waiting leads to the shell after the time limit", async () => {
    vi.mocked(fetchCurrentUser).mockReturnValue(new Promise(() => {}));
    vi.mocked(getCurrentUser).mockReturnValue(new Promise(() => {}));
    await startPage(SIGNED_IN);

    await elapse(START_CHECK_LIMIT_MS - 1);
    expect(screen.getByText("Loading…")).toBeInTheDocument();
    await elapse(1);
    expect(mainShell()).toBeInTheDocument();
  });

  test("a check that ends after the time limit still counts", async () => {
    vi.mocked(fetchCurrentUser).mockImplementation(
      () =>
        new Promise((answer) =>
          setTimeout(answer, START_CHECK_LIMIT_MS + 5000, {
            ok: false,
            error: { status: 401, message: "no" },
          }),
        ),
    );
    await startPage(SIGNED_IN);
    await elapse(START_CHECK_LIMIT_MS);
    expect(mainShell()).toBeInTheDocument();

    await elapse(5000);
    expect(signInScreen()).toBeInTheDocument();
  });

  test("commands that fail do not leave the page loading", async () => {
    const fail = () => Promise.reject("broken");
    shell.answer({ set_auth_config: fail, get_auth_state: fail });
    await startPage(SIGNED_OUT);

    expect(signInScreen()).toBeInTheDocument();
  });

  test("onboarding comes before the shell", async () => {
    shell.answer({ get_permission_status: permissionsOf("windows") });
    await startPage(SIGNED_IN);

    expect(screen.getByTestId("permissions-onboarding")).toBeInTheDocument();
    expect(mainShell()).toBeNull();
  });

  test("deep links are logged without their sign-in code", async () => {
    const link = "quillora://auth/callback?code=secret\n&next=?x";
    shell.answer({ "deep_link/get_current": () => [link, "other://secret"] });
    await startPage(SIGNED_OUT);
    await happen(() => shell.emit("deep_link/new-url", [link]));

    expect(shell.log).toEqual([
      "deep link at startup: quillora://auth/callback",
      "deep link event (handled natively): quillora://auth/callback",
    ]);
  });
});

describe("signing in through the browser", () => {
  beforeEach(async () => {
    await startPage(SIGNED_OUT);
    await press("Log in with browser");
  });

  test.each([
    ["the native event", () => shell.emit("auth-success", SIGNED_IN)],
    ["the next poll", () => vi.advanceTimersByTimeAsync(2000)],
    ["the window's focus", () => shell.emit("window/focus-changed", true)],
    ["an error that comes after the tokens", () => shell.emit("auth-error", "code is spent")],
  ])("ends with %s", async (_, event) => {
    expect(shell.argsOf("start_browser_login")).toEqual([
      { dashboardUrl: getWebBase(), apiBase: getApiBase() },
    ]);
    native = SIGNED_IN;
    await happen(event);
    expect(mainShell()).toBeInTheDocument();

    shell.calls.length = 0;
    await elapse(10_000);
    expect(shell.argsOf("get_auth_state")).toEqual([]);
  });

  test("times out two minutes after the first press", async () => {
    await elapse(119_000);
    await press("Open browser again");
    expect(waitingNotice()).toBeInTheDocument();

    await elapse(1000);
    expect(screen.getByRole("alert")).toHaveTextContent("Sign-in timed out.");
    expect(waitingNotice()).toBeNull();
  });

  test("can be cancelled, and then does not time out", async () => {
    await press("Cancel");
    await elapse(120_000);

    expect(waitingNotice()).toBeNull();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  test("shows the native side's error and brings the window forward", async () => {
    await happen(() => shell.emit("auth-error", "Exchange failed"));

    expect(screen.getByRole("alert")).toHaveTextContent("Exchange failed");
    expect(waitingNotice()).toBeNull();
    expect(shell.argsOf("window/set_focus")).toHaveLength(1);
  });

  test.each([
    ["en", "The service answered with status 502"],
    ["de", "Der Dienst antwortete mit dem Status 502"],
  ] as const)(
    "shows in %s the status of a service that gave no message",
    async (language, text) => {
      await setUiLanguageMode(language);
      await happen(() => shell.emit("auth-error", "The service answered with status 502"));

      expect(screen.getByRole("alert")).toHaveTextContent(text);
    },
  );

  test("says when the browser does not open", async () => {
    shell.answer({ start_browser_login: () => Promise.reject("no handler") });
    await press("Open browser again");

    expect(screen.getByRole("alert")).toHaveTextContent("Failed to open browser");
    expect(waitingNotice()).toBeNull();
  });
});

describe("a sign-in that cannot be saved", () => {
  const UNSAVED = { ...SIGNED_IN, unsaved_reason: "Read-only file system" };

  test.each([
    ["en", /^This sign-in lasts only until Quillora Desktop ends: .*\(Read-only file system\)/],
    ["de", /^Diese Anmeldung gilt nur, bis Quillora Desktop beendet wird: .*\(Read-only file/],
  ] as const)("says so in %s, and why", async (language, text) => {
    await setUiLanguageMode(language);
    await startPage(UNSAVED);

    expect(mainShell()).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent(text);
  });

  test("says so after a sign-in, until a save works", async () => {
    await startPage(SIGNED_OUT);
    native = UNSAVED;
    await happen(() => shell.emit("auth-success", UNSAVED));
    expect(screen.getByRole("alert")).toHaveTextContent("(Read-only file system)");

    await happen(() => shell.emit("auth-session-unsaved", null));
    expect(mainShell()).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    await happen(() => shell.emit("auth-session-unsaved", "No space left on device"));
    expect(screen.getByRole("alert")).toHaveTextContent("(No space left on device)");
  });
});

describe("signing out", () => {
  const forceLogout = () => dispatchPageEvent("quillora-auth-error-logout");

  test.each([
    ["the forced-logout event", forceLogout],
    ["an emptied store", () => authStore.getState().logout()],
  ])("follows %s", async (_, event) => {
    const workspaces = [{ id: "w1", name: "Ada's team", memberCount: 1 }];
    await saveWorkspaceListCache({ userId: "u1", workspaces, activeWorkspaceId: "w1" });
    await startPage(SIGNED_IN);
    expect(await readWorkspaceListCache()).not.toBeNull();
    await happen(event);

    expect(signInScreen()).toBeInTheDocument();
    expect(shell.argsOf("sign_out")).toEqual([{ endBrowserSession: false }]);
    expect(await readWorkspaceListCache()).toBeNull();
    expect(localStorage.getItem("quillora-desktop-auth-seed")).toBeNull();
  });

  test.each(["en", "de"] as const)(
    "that cannot remove the stored session says so, in %s",
    async (language) => {
      await setUiLanguageMode(language);
      shell.answer({ sign_out: () => Promise.reject("Permission denied") });
      await startPage(SIGNED_IN);
      await happen(forceLogout);

      const expected = {
        en: /^Signing out did not finish: .*\(Permission denied\)\. .* next start\.$/,
        de: /^Die Abmeldung wurde nicht abgeschlossen: .*\(Permission denied\)/,
      }[language];
      expect(screen.getByText(expected)).toBeInTheDocument();
    },
  );

  test("that forced logouts keep overtaking still says that it did not finish", async () => {
    shell.answer({
      sign_out: () =>
        new Promise((_, refuse) => setTimeout(refuse, 100, "the keyring did not answer")),
    });
    await startPage(SIGNED_IN);
    for (const _ of [1, 2, 3]) {
      await happen(forceLogout);
      await elapse(40);
    }

    expect(
      screen.getByText(/^Signing out did not finish: .*\(the keyring did not answer\)/),
    ).toBeInTheDocument();
    expect(shell.argsOf("sign_out")).toHaveLength(1);
  });

  test("is not undone by a check that was still running", async () => {
    serviceTakes(100);
    await startPage(SIGNED_IN);
    await happen(forceLogout);
    await elapse(100);

    expect(signInScreen()).toBeInTheDocument();
  });

  test("does not undo a sign-in that came while it was running", async () => {
    shell.answer({ sign_out: () => new Promise((answer) => setTimeout(answer, 100, null)) });
    await startPage(SIGNED_IN);
    await happen(forceLogout);
    await happen(() => shell.emit("auth-success", SIGNED_IN));
    await elapse(100);

    expect(mainShell()).toBeInTheDocument();
  });
});

test("a refused developer token leaves its error, and no trace of itself", async () => {
  shell.answer({ dev_set_access_token: () => Promise.reject("only in debug builds") });
  await startPage(SIGNED_OUT);
  await press("Developer settings");
  const field = screen.getByLabelText("Developer: Paste access token");
  fireEvent.change(field, { target: { value: " BEARER  secret " } });
  await press("Sign in with token");

  expect(shell.argsOf("dev_set_access_token")).toMatchObject([{ accessToken: "secret" }]);
  expect(screen.getByRole("alert")).toHaveTextContent(/^Invalid access token$/);
  expect(field).toHaveValue("");
  expect(JSON.stringify([shell.log, { ...localStorage }])).not.toContain("secret");
});

test("the account's language is applied, and a change of it rebuilds the shell", async () => {
  vi.mocked(getUserPreferences).mockResolvedValue({ language: "de" });
  await startPage(SIGNED_IN);
  expect(document.documentElement.lang).toBe("de");

  const germanShell = mainShell();
  await happen(() => setUiLanguageMode("en"));
  expect(germanShell).not.toBeInTheDocument();
  expect(mainShell()).toBeInTheDocument();
  expect(document.documentElement.lang).toBe("en");
});
