import { createHash } from "node:crypto";
import { expect } from "vitest";
import { INSPECTABLE, runInPage } from "../../tools/driver/inspector";
import { success } from "../../tools/stand-in-service/reply";
import { test } from "./support/fixtures";
import { SPOTS } from "./support/guides";

const MAX_BODY_BYTES = 32 * 1024 * 1024;

const runInMainPage = (script: string) => runInPage(/^quillora-app:(?!.*floating)/, script);
const runInViewer = (script: string) => runInPage(/^about:blank/, script);

test("a viewer window shows its document and has no way to the shell", async ({
  program,
  user,
  mainWindow,
}) => {
  program.launch(INSPECTABLE);
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[0]);
  await user.completeCapture();

  await mainWindow.click("Step 1");
  await mainWindow.click("New tab");

  await user.viewer.waitForText("Screenshot with click location");
  expect(await user.viewer.bounds()).toMatchObject({ width: 1100, height: 800 });
  const pictureWidth = "await document.images[0].decode(); return document.images[0].naturalWidth";
  expect(await runInViewer(pictureWidth)).toBe(1920);

  const waysToShell = "return [typeof __QUILLORA_SHELL__, typeof window.webkit?.messageHandlers]";
  expect(await runInMainPage(waysToShell)).toEqual(["object", "object"]);
  expect(await runInViewer(waysToShell)).toEqual(["undefined", "undefined"]);
});

test("the main page outlives malformed messages, and stays at its origin", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch(INSPECTABLE);
  await mainWindow.locate("Log in with browser");

  // Texts without the number of a call have nobody to answer; the calls after them still work.
  await runInMainPage(`
    const messages = [7, null, {}, "{", "0:{}", "-1:{}", "x:{}", "\\ud800", "x".repeat(50e6)];
    for (const text of messages) webkit.messageHandlers.shell.postMessage(text);`);
  const replies = await runInMainPage(`
    const calls = [
      ["get_recording_state", { huge: "x".repeat(50e6) }],
      ["get_recording_state", { lone: "\\ud800" }],
      ["no_such_command", {}],
      ["get_recording_state", {}],
    ];
    return Promise.all(calls.map(([name, args]) =>
      __QUILLORA_SHELL__.invoke(name, args).then(JSON.stringify, String)));`);
  expect(replies).toEqual([
    expect.stringContaining("Invalid bridge message: too large"),
    expect.stringContaining('"is_recording":false'),
    "Command no_such_command not found",
    expect.stringContaining('"is_recording":false'),
  ]);

  await runInMainPage(`location.assign("${service.origin}/elsewhere")`);
  await user.signIn();
  expect(service.requests.map(({ url }) => url.pathname)).not.toContain("/elsewhere");
});

test("a text with half a surrogate pair reaches the shell, the half as a replacement character", async ({
  program,
  service,
  user,
}) => {
  // A service that cuts its texts by UTF-16 units; its JSON escapes the half that is left.
  const email = "robin\ud83d@example.com";
  const me = success({ user: { userId: "user-1", email, activeWorkspaceId: "w1" } });
  expect(me.body).toContain("robin\\ud83d@");
  service.faults.answer("GET /api/auth/workos/me", me);
  program.launch(INSPECTABLE);
  await user.signIn();

  await program.waitForLog("[auth] me workspace=w1 email=robin\ufffd@example.com");
  const echoed = await runInMainPage(`
    const texts = ["\\ud83d", "a\\ude00b", "\\ude00\\ud83d", "\\ud83d\\ude00", "\\\\ud83d", "\\ud83d".repeat(3)];
    const { promise, resolve } = Promise.withResolvers();
    await __QUILLORA_SHELL__.listen("echo", resolve);
    await __QUILLORA_SHELL__.invoke("event/emit", { event: "echo", payload: { ["k\\udc00"]: texts } });
    return JSON.stringify(await promise);`);
  expect(JSON.parse(echoed as string)).toEqual({
    "k\ufffd": [
      "\ufffd",
      "a\ufffdb",
      "\ufffd\ufffd",
      "\ud83d\ude00",
      "\\ud83d",
      "\ufffd".repeat(3),
    ],
  });
});

test("the proxy stays below the API base and passes the largest body unchanged", async ({
  program,
  service,
  user,
}) => {
  program.launch(INSPECTABLE);
  await user.signIn();

  const escapes = [
    "/../auth/desktop",
    "/%2e%2e/auth/desktop",
    "/%252e%252e/auth/desktop",
    "..\\auth\\desktop",
    "//127.0.0.1:4817/auth/desktop",
    "http://127.0.0.1:4817/auth/desktop",
  ];
  const refusals = await runInMainPage(`
    const fetchPath = (path) =>
      __QUILLORA_SHELL__.invoke("api_proxy_fetch", { method: "GET", path }).catch(String);
    return Promise.all(${JSON.stringify(escapes)}.map(fetchPath));`);
  expect(refusals).toEqual(escapes.map(() => "API path must be relative"));

  const sentDigest = await runInMainPage(`
    const body = new Uint8Array(${MAX_BODY_BYTES}).map((_, index) => index % 251);
    const bodyBase64 = body.toBase64();
    await __QUILLORA_SHELL__.invoke("api_proxy_fetch", { method: "POST", path: "/largest", bodyBase64 });
    return new Uint8Array(await crypto.subtle.digest("SHA-256", body)).toHex();`);
  const received = service.requests.filter(({ url }) => url.pathname === "/api/largest");
  expect(received.map(({ body }) => createHash("sha256").update(body).digest("hex"))).toEqual([
    sentDigest,
  ]);
});

test("an event of several megabytes arrives whole, wherever its characters are cut", async ({
  program,
  mainWindow,
}) => {
  program.launch(INSPECTABLE);
  await mainWindow.locate("Log in with browser");

  const arrivedWhole = await runInMainPage(`
    const payload = "aé€😀!".repeat(400_000);
    const { promise, resolve } = Promise.withResolvers();
    await __QUILLORA_SHELL__.listen("echo", resolve);
    await __QUILLORA_SHELL__.invoke("event/emit", { event: "echo", payload });
    return (await promise) === payload;`);
  expect(arrivedWhole).toBe(true);
});

test("an answer of 50 MB arrives whole, and small calls go on being answered in order", async ({
  program,
  service,
  mainWindow,
}) => {
  // 51 MB in UTF-8, of characters that take two to four bytes and none that a reader may drop.
  const body = "ü€😀\u200b\u202e".repeat(3_400_000);
  service.faults.answer("GET /api/documents/:id", { status: 200, contentType: "text/plain", body });
  program.launch(INSPECTABLE);
  await mainWindow.locate("Log in with browser");

  const { arrived, order, longestWaitMs } = (await runInMainPage(`
    const shell = __QUILLORA_SHELL__;
    const large = shell.invoke("api_proxy_fetch", { method: "GET", path: "/documents/large" });
    let done = false;
    large.finally(() => { done = true; });
    const order = [];
    let longestWaitMs = 0;
    for (let call = 0; !done || call < 300; call += 1) {
      const asked = performance.now();
      await Promise.all([0, 1].map((half) =>
        shell.invoke("get_recording_state", {}).then(() => order.push(call * 2 + half))));
      longestWaitMs = Math.max(longestWaitMs, performance.now() - asked);
    }
    const bytes = Uint8Array.fromBase64((await large).body_base64);
    return { arrived: new TextDecoder().decode(bytes), order, longestWaitMs };`)) as {
    arrived: string;
    order: number[];
    longestWaitMs: number;
  };
  expect(arrived === body).toBe(true);
  expect(order).toEqual(order.toSorted((one, other) => one - other));
  console.info(
    `the longest small call during the large answer took ${Math.round(longestWaitMs)} ms`,
  );
});
