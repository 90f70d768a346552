import { expect } from "vitest";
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
