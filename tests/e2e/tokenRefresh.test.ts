import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect } from "vitest";
import { dataFolderOf } from "../../tools/driver/profile";
import type { Program } from "../../tools/driver/program";
import type { TrayHost } from "../../tools/driver/trayHost";
import { waitFor } from "../../tools/driver/waitFor";
import type { StandInService } from "../../tools/stand-in-service/server";
import { test } from "./support/fixtures";

const REFRESH = "POST /api/auth/refresh";
const GUIDE_CARD = "GET /api/ai-assistant/documents/:id/guide";

test("requests that meet an expired token together share one refresh", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  const titles = ["Write an invoice", "Send an invoice", "Pay an invoice"];
  for (const title of titles) service.seedGuide({ title, steps: ["Begin"] });
  program.launch();
  await user.signIn();

  // A search fetches all its guides at once.
  const releaseGuides = service.faults.stall(GUIDE_CARD);
  await mainWindow.click("Smart Search");
  await mainWindow.fill("What would you like to do?", "invoice");
  await mainWindow.click("Find");
  await expect.poll(() => service.requestsTo(GUIDE_CARD)).toHaveLength(titles.length);
  const releaseRefresh = service.faults.stall(REFRESH);
  service.expireAccessTokens();
  releaseGuides();
  await program.waitForLog("status=401", titles.length);
  releaseRefresh();

  for (const title of titles) await mainWindow.waitForText(title);
  expect(service.requestsTo(REFRESH)).toHaveLength(1);
});

test("a refused refresh leads back to the sign-in screen, and from there in again", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();

  const releaseRefresh = service.faults.stall(REFRESH);
  service.refuseRefreshes();
  service.expireAccessTokens();
  await mainWindow.click("Documents");
  releaseRefresh();

  await mainWindow.waitForText("Sign in to continue");
  await user.signIn();
});

const tokenFileOf = (home: string) => join(dataFolderOf(home), "com.quillora.desktop/tokens.dat");
/** The refresh's own time limit, and some seconds for what follows it. */
const USABLE_WITHIN_MS = 35_000;

const PASSING_FAILURES: [string, (service: StandInService) => () => void][] = [
  ["never answers", (service) => service.faults.silence(REFRESH)],
  ["answers 503", (service) => service.faults.fail(REFRESH, { status: 503 })],
  ["drops the connection", (service) => service.faults.hangUp(REFRESH)],
];

test.for(PASSING_FAILURES)(
  "a refresh that %s keeps the session, and the next one renews it",
  async ([, misbehave], { program, service, home, user, mainWindow }) => {
    program.launch();
    await user.signIn();
    const stored = readFileSync(tokenFileOf(home));

    const mend = misbehave(service);
    service.expireAccessTokens();
    const began = Date.now();
    await mainWindow.click("Documents");
    await program.waitForLog("[api] refresh failed, still signed in");
    expect(Date.now() - began).toBeLessThan(USABLE_WITHIN_MS);
    expect(readFileSync(tokenFileOf(home))).toEqual(stored);
    expect(program.timesLogged("quillora-auth-error-logout")).toBe(0);

    mend();
    await mainWindow.click("Capture");
    await mainWindow.click("Documents");
    await mainWindow.waitForText("No documents yet");
    expect(service.requestsTo(REFRESH).at(-1)?.status).toBe(200);
    expect(program.timesLogged("quillora-auth-error-logout")).toBe(0);
  },
);

const CURRENT_USER = "GET /api/auth/workos/me";

test.for([
  ["a refresh that never answers", true],
  ["a service that never answers", false],
] as const)(
  "at start, %s leads to the signed-in shell within the time limit",
  async ([, expire], { program, service, user, mainWindow, tray }) => {
    const firstRun = program.launch();
    await user.signIn();
    await tray.choose("Quit");
    await firstRun;

    const silenced = expire ? REFRESH : CURRENT_USER;
    const mend = service.faults.silence(silenced);
    if (expire) service.expireAccessTokens();
    const askedBefore = service.requestsTo(silenced).length;
    program.launch();
    // Timed from the unanswered request, so that a slow start of the program itself does not count.
    await waitFor("the check to wait on the service", () => {
      return service.requestsTo(silenced).length > askedBefore;
    });
    const asked = service.requestsTo(silenced).at(-1)?.arrivedAt ?? expect.unreachable();
    await mainWindow.waitForText("Start Capture");
    expect(performance.now() - asked).toBeLessThan(USABLE_WITHIN_MS);
    mend();
  },
);

const ENDINGS: [string, (program: Program, tray: TrayHost) => Promise<void> | void][] = [
  ["SIGTERM", (program) => program.signal("SIGTERM")],
  ["SIGINT", (program) => program.signal("SIGINT")],
  ["SIGHUP", (program) => program.signal("SIGHUP")],
  ["Quit in the tray", (_, tray) => tray.choose("Quit")],
];

test.for(ENDINGS)(
  "ended by %s while a refresh is under way, it keeps the renewed session",
  async ([, end], { program, service, user, mainWindow, tray }) => {
    const firstRun = program.launch();
    await user.signIn();
    const releaseRefresh = service.faults.stall(REFRESH);
    service.expireAccessTokens();
    await mainWindow.click("Documents");
    await waitFor("the refresh to reach the service", () => {
      return service.requestsTo(REFRESH).length > 0;
    });

    await end(program, tray);
    await mainWindow.waitUntilHidden();
    // The service takes each refresh token once: from here on, only the new one is any good.
    releaseRefresh();
    expect(await firstRun).toBe(0);

    program.launch();
    await mainWindow.waitForText("Start Capture");
    await mainWindow.click("Documents");
    await mainWindow.waitForText("No documents yet");
    expect(program.log()).not.toMatch(/Session expired|quillora-auth-error-logout/);
    expect(service.requestsTo(REFRESH)[0]?.status).toBe(200);
    expect(program.log()).toMatch(/ending once this is done, or in 5 s: token refresh\n/);
    expect(program.log()).toContain("[lifecycle] all that the end waited for is done");
  },
);

test("an end waits about 5 s for a refresh that never answers, and says so", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  const ending = program.launch();
  await user.signIn();
  service.faults.silence(REFRESH);
  service.expireAccessTokens();
  await mainWindow.click("Documents");
  await waitFor("the refresh to reach the service", () => {
    return service.requestsTo(REFRESH).length > 0;
  });

  const began = performance.now();
  program.signal("SIGTERM");
  expect(await ending).toBe(0);
  const waited = performance.now() - began;
  expect(waited).toBeGreaterThan(4_500);
  expect(waited).toBeLessThan(8_000);
  expect(program.log()).toContain("[lifecycle] SIGTERM: ending as Quit does");
  expect(program.log()).toContain("[lifecycle] ending while still waiting for: token refresh\n");
});

test("a launch while the end waits for a refresh brings the program back once it has ended", async ({
  program,
  service,
  user,
  mainWindow,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  const releaseRefresh = service.faults.stall(REFRESH);
  service.expireAccessTokens();
  await mainWindow.click("Documents");
  await waitFor("the refresh to reach the service", () => {
    return service.requestsTo(REFRESH).length > 0;
  });
  const [ending] = program.instanceIds();

  await tray.choose("Quit");
  await mainWindow.waitUntilHidden();
  expect(await program.launch()).toBe(0);
  releaseRefresh();
  expect(await firstRun).toBe(0);

  await mainWindow.waitForText("Start Capture");
  expect(program.instanceIds()).toHaveLength(1);
  expect(program.instanceIds()).not.toContain(ending);
  expect(program.log()).not.toMatch(/main missing/);
});
