import { describe, expect, onTestFinished, test, vi } from "vitest";
import { onPageEvent } from "@/support/pageEvents";
import { installProxiedService, jsonAnswer, proxyAnswer } from "@/testing/proxiedService";
import { getApiBase } from "./addresses";
import { apiClient } from "./apiClient";
import { extractApiErrorMessage, failureStatus } from "./apiError";
import { proxyFetch } from "./apiProxy";
import { REFRESH_TIME_LIMIT_MS } from "./authRetry";

vi.hoisted(() => vi.stubGlobal("location", new URL("quillora-app://localhost/")));

describe("in proxy mode", () => {
  test("a request crosses the bridge, and the log never shows the token", async () => {
    const service = installProxiedService({ "/things": jsonAnswer({ name: "Größe" }, 201) });

    const body = await apiClient.post("/things", { a: 1 }, { params: { q: "http://a\\b" } });

    expect(body).toEqual({ name: "Größe" });
    expect(service.sent()).toEqual([
      {
        method: "POST",
        path: "/things",
        query: "q=http:%2F%2Fa%5Cb",
        contentType: "application/json",
        bodyBase64: btoa('{"a":1}'),
      },
    ]);
    expect(service.shell.log).toEqual([
      "[api] → POST /things auth=Bearer… (len=12)",
      "[api] ← 201 POST /things",
    ]);
  });

  test("what is not JSON arrives as a blob, and an empty JSON body as null", async () => {
    installProxiedService({
      "/empty": proxyAnswer(200, "application/problem+json", ""),
      "/cut": proxyAnswer(200, "application/json", '{"a":'),
      "/broken": proxyAnswer(500, "text/html; charset=utf-8", "<h1>"),
    });

    expect(await apiClient.get("/empty")).toBeNull();
    expect(await apiClient.get("/cut")).toMatchObject({ type: "application/json", size: 5 });
    await expect(apiClient.get("/broken")).rejects.toMatchObject({
      code: "ERR_BAD_RESPONSE",
      message: "Request failed with status code 500",
      response: { status: 500, data: { type: "text/html", size: 4 } },
    });
  });

  test("a foreign address is never sent, and a failed command is a network error", async () => {
    const { shell, sent } = installProxiedService();
    await expect(apiClient.get("https://other.test/api/x")).rejects.toMatchObject({
      code: "ERR_BAD_REQUEST",
      message: "API path must be relative",
    });
    expect(sent()).toEqual([]);

    shell.answer({ api_proxy_fetch: () => Promise.reject("Could not connect") });
    await expect(apiClient.get("/x")).rejects.toMatchObject({ code: "ERR_NETWORK" });
    expect(shell.log.at(-1)).toBe("[api] ← ERR GET /x Network Error");
  });

  test("a fetch-style call keeps its declared type, never its token, and turns no status into 502", async () => {
    const { shell, sent } = installProxiedService({ "/doc": jsonAnswer({ id: 1 }) });
    const headers = { "Content-Type": "application/json", Authorization: "Bearer stale" };

    const found = await proxyFetch(`${getApiBase()}/doc?x=1`, { headers });
    await proxyFetch(`${getApiBase()}/doc`, { method: "post", headers, body: "a=1" });
    shell.answer({ api_proxy_fetch: () => proxyAnswer(0, "", "") });
    const unanswered = await proxyFetch(`${getApiBase()}/doc`);

    expect(await found.json()).toEqual({ id: 1 });
    expect(sent()).toEqual([
      {
        method: "GET",
        path: "/doc",
        query: "x=1",
        contentType: "application/json",
        bodyBase64: null,
      },
      {
        method: "POST",
        path: "/doc",
        query: null,
        contentType: "application/json",
        bodyBase64: btoa("a=1"),
      },
      { method: "GET", path: "/doc", query: null, contentType: null, bodyBase64: null },
    ]);
    expect(unanswered.status).toBe(502);
  });
});

describe("an expired token", () => {
  test("is refreshed once for all the requests that meet it, and anew the next time", async () => {
    const { shell } = installProxiedService();
    let expired = true;
    const refusals = () => shell.log.filter((line) => line.includes("← 401"));
    shell.answer({
      api_proxy_fetch: ({ path }) => jsonAnswer({ path }, expired ? 401 : 200),
      async refresh_access_token() {
        await vi.waitFor(() => expect(refusals().length).toBeGreaterThanOrEqual(3));
        expired = false;
        return "new-token";
      },
    });

    const paths = ["/a", "/b", "/c"];
    const bodies = await Promise.all(paths.map((path) => apiClient.get(path)));
    expect(bodies).toEqual(paths.map((path) => ({ path })));
    expect(shell.argsOf("refresh_access_token")).toHaveLength(1);

    expired = true;
    expect(await apiClient.get("/d")).toEqual({ path: "/d" });
    expect(shell.argsOf("refresh_access_token")).toHaveLength(2);
  });

  test.each([
    { when: "it is a 403", status: 403, attempts: 1, refreshes: 0, logouts: 0 },
    { when: "the retry is refused too", attempts: 2, refreshes: 1, logouts: 1 },
    { when: "the service ends the session", refusal: "Session expired", refreshes: 1, logouts: 1 },
    { when: "the service forbids it", refusal: "Refresh failed 403", refreshes: 1, logouts: 1 },
    { when: "the session is gone", refusal: "Nothing stored", signedOut: true, logouts: 1 },
    {
      when: "it is the refresh path",
      path: "/auth/refresh",
      attempts: 1,
      refreshes: 0,
      logouts: 1,
    },
  ])("reaches the caller when $when", async ({ status = 401, path = "/x", ...expected }) => {
    const { shell, sent } = installProxiedService({ [path]: jsonAnswer({}, status) });
    shell.answer({
      refresh_access_token: () => (expected.refusal ? Promise.reject(expected.refusal) : "t"),
      sign_out: () => Promise.reject("The token file is locked"),
      get_auth_state: () => ({ authenticated: !expected.signedOut, user_email: null }),
    });
    const onLogout = vi.fn();
    onTestFinished(onPageEvent("quillora-auth-error-logout", onLogout));

    await expect(apiClient.get(path)).rejects.toMatchObject({ response: { status } });

    expect(sent()).toHaveLength(expected.attempts ?? 1);
    expect(shell.argsOf("refresh_access_token")).toHaveLength(expected.refreshes ?? 1);
    expect(shell.argsOf("sign_out")).toEqual(
      Array(expected.logouts).fill({ endBrowserSession: false }),
    );
    expect(onLogout).toHaveBeenCalledTimes(expected.logouts);
  });

  test.each([
    { when: "the service is out of order", failure: "Refresh failed 503" },
    { when: "the connection drops", failure: "Recv failure: Connection reset by peer" },
    { when: "the service is silent", failure: "Timeout was reached" },
  ])("keeps the session when $when, and is refreshed again next time", async ({ failure }) => {
    const { shell } = installProxiedService();
    let refreshes = 0;
    shell.answer({
      api_proxy_fetch: ({ path }) => jsonAnswer({ path }, refreshes < 2 ? 401 : 200),
      refresh_access_token: () => (++refreshes === 1 ? Promise.reject(failure) : "new-token"),
    });
    const onLogout = vi.fn();
    onTestFinished(onPageEvent("quillora-auth-error-logout", onLogout));

    const first = apiClient.get("/a");
    await expect(first).rejects.toThrow(failure);
    expect(failureStatus(await first.catch((error) => error))).toBeUndefined();
    expect(await apiClient.get("/b")).toEqual({ path: "/b" });

    expect(shell.argsOf("refresh_access_token")).toHaveLength(2);
    expect(shell.argsOf("sign_out")).toEqual([]);
    expect(onLogout).not.toHaveBeenCalled();
    expect(shell.log).toContain(`[api] refresh failed, still signed in: ${failure}`);
  });

  test("a refresh whose answer never comes ends within its time limit", async () => {
    vi.useFakeTimers();
    onTestFinished(() => void vi.useRealTimers());
    const { shell } = installProxiedService({ "/a": jsonAnswer({}, 401) });
    shell.answer({ refresh_access_token: () => new Promise<string>(() => {}) });

    const first = apiClient.get("/a").catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(REFRESH_TIME_LIMIT_MS);
    expect(await first).toMatchObject({ message: "The service did not answer in time" });

    void apiClient.get("/a").catch(() => {});
    await vi.waitFor(() => expect(shell.argsOf("refresh_access_token")).toHaveLength(2));
    expect(shell.argsOf("sign_out")).toEqual([]);
  });
});

test.each([
  [{ error: { message: "Too many" }, message: "Other" }, "Too many"],
  [{ error: {} }, "An error occurred"],
  [{ success: false, error: "Quota" }, "Quota"],
  [{ success: false, error: 7 }, "An error occurred"],
  [{ error: "Bad Request", message: "Name missing" }, "Name missing"],
  [{ message: { not: "a text" } }, "Request failed"],
])("the answer %j is explained as %j", (data, text) => {
  expect(extractApiErrorMessage({ message: "Request failed", response: { data } })).toBe(text);
});

test.each([
  ["Failed to stop recording: the hook is gone", "Failed to stop recording: the hook is gone"],
  ["  ", "An unexpected error occurred"],
  [new Error("Network Error"), "Network Error"],
])("the failure %j of a command or a request is explained as %j", (error, text) => {
  expect(extractApiErrorMessage(error)).toBe(text);
});
