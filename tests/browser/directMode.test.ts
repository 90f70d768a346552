import { readFile } from "node:fs/promises";
import { expect } from "vitest";
import type { App } from "./support/harness";
import { test } from "./support/test";

const PATIENT = { timeout: 20_000 };

const refusals = ({ service }: App) =>
  service.requests.filter(({ status = 0 }) => status >= 400).map((r) => `${r.status} ${r.route}`);

async function openSmartSearch({ page }: App) {
  await page.getByRole("button", { name: "Smart Search" }).first().click();
  await page.getByText("All 1 accessible workspaces").waitFor();
}

test("a screenshot goes up as the web view's own form, with the device id and the token", async ({
  openApp,
}) => {
  const app = await openApp();
  const { page, service, shell } = app;
  await page.getByRole("button", { name: "Start Capture" }).click();
  await page.getByRole("button", { name: "Complete capture" }).waitFor();

  const click = await app.captureClick({ x: 40, y: 50 });
  await page.getByText("Click at 40, 50").waitFor();

  const [stored] = service.library.screenshots;
  expect(stored?.click).toEqual({ x: 40, y: 50, viewportWidth: 1280, viewportHeight: 720 });
  const storedBase64 = await readFile(stored?.file ?? "", "base64");
  expect(`data:image/jpeg;base64,${storedBase64}`).toBe(click.screenshot);

  const token = await shell.invoke("get_access_token", {});
  const deviceId = await page.evaluate(() => localStorage["quillora.analytics.viewer-id"]);
  for (const { headers } of service.requests.filter(({ url }) => url.pathname.startsWith("/api"))) {
    expect(headers).toMatchObject({
      authorization: `Bearer ${token}`,
      "x-quillora-device-id": deviceId,
    });
  }
  expect(refusals(app)).toEqual([]);
  expect(shell.argsOf("api_proxy_fetch")).toEqual([]);
  expect(shell.log.join("\n")).not.toContain(token);
});

test("requests that meet an expired token share one refresh and all succeed", async ({
  openApp,
}) => {
  const GUIDE = "GET /api/ai-assistant/documents/:id/guide";
  const app = await openApp();
  const { page, service, shell } = app;
  for (const day of ["Monday", "Tuesday", "Friday"]) service.seedGuide({ title: `${day} meeting` });
  await openSmartSearch(app);

  const releaseGuides = service.faults.stall(GUIDE);
  const releaseRefresh = service.faults.stall("POST /api/auth/refresh");
  await page.getByRole("button", { name: "Schedule a meeting" }).click();
  await expect.poll(() => service.requestsTo(GUIDE), PATIENT).toHaveLength(3);
  service.expireAccessTokens();
  releaseGuides();
  const seenRefusals = () => shell.log.filter((line) => line.startsWith("[api] ← 401"));
  await expect.poll(seenRefusals, PATIENT).toHaveLength(3);
  releaseRefresh();

  await expect.poll(() => page.getByRole("article").count(), PATIENT).toBe(3);
  expect(shell.argsOf("refresh_access_token")).toHaveLength(1);

  await page.getByRole("button", { name: "Open guide" }).first().click();
  await page.getByText("No steps available").waitFor();
  const [publicCopy] = service.requestsTo("GET /api/public/ai-assistant/documents/:id/teach-me");
  expect(publicCopy?.headers).not.toHaveProperty("authorization");
  expect(refusals(app)).toEqual(Array(3).fill(`401 ${GUIDE}`));
});

test("a refused refresh returns to the sign-in screen", async ({ openApp }) => {
  const app = await openApp();
  await openSmartSearch(app);
  app.service.expireAccessTokens();
  app.service.refuseRefreshes();

  await app.page.getByRole("button", { name: "Schedule a meeting" }).click();

  await app.page.getByRole("button", { name: "Log in with browser" }).waitFor();
  expect(app.shell.argsOf("sign_out")).not.toContainEqual({ endBrowserSession: true });
});
