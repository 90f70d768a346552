import type { Page } from "playwright-core";
import { expect } from "vitest";
import { test } from "./support/test";

const WAIT = { timeout: 20_000 };

const button = (page: Page, name: string) => page.getByRole("button", { name, exact: true });
const shows = (page: Page, text: string) => page.getByText(text).first().waitFor();
const storedProgress = (page: Page) =>
  page.evaluate(() => Object.entries(localStorage).filter(([key]) => key.includes("onboarding")));

test("Windows: a blocked microphone is unblocked, and onboarding never returns", async ({
  openApp,
}) => {
  const { page, shell } = await openApp({
    platform: "windows",
    prepare: (_, { permissions }) => {
      permissions.microphone = "denied";
    },
  });
  await page.context().grantPermissions(["microphone"]);

  await shows(page, "Quillora works on Windows without extra setup");
  await button(page, "Get started").click();
  await shows(page, "Step 1 of 2");
  await shows(page, "Microphone is blocked. Turn on microphone access");
  expect(await button(page, "Continue").isDisabled()).toBe(true);

  await button(page, "Allow Microphone").click();
  await shows(page, "In Windows Settings, turn on Microphone access");
  expect(shell.argsOf("open_privacy_settings")).toEqual([{ pane: "microphone" }]);

  shell.permissions.microphone = "granted";
  await button(page, "Continue").click();
  await shows(page, "Click capture");
  expect(shell.argsOf("initialize_capture")).toEqual([]);
  await button(page, "Continue to Quillora").click();
  expect(await storedProgress(page)).toEqual([["quillora.desktop.onboarding.completed", "1"]]);

  await page.reload();
  await page.getByTestId("shell-capture").waitFor();
});

test("Windows: the system's consent alone is not enough, and a missing microphone is skipped", async ({
  openApp,
}) => {
  const { page } = await openApp({ platform: "windows" });
  await page.addInitScript(() => {
    navigator.permissions.query = async () => ({ state: "prompt" }) as PermissionStatus;
    navigator.mediaDevices.getUserMedia = () =>
      Promise.reject(new DOMException("No device", "NotFoundError"));
  });
  await button(page, "Get started").click();
  await page.reload();

  await shows(page, "Not enabled · checking automatically");
  await button(page, "Allow Microphone").click();
  await shows(page, "No microphone found. Connect one, or skip for now.");
  await button(page, "Skip for now").click();
  await shows(page, "Skipped, you can turn it on later");
});

test("macOS: the required steps cannot be passed until they are granted", async ({ openApp }) => {
  const { page, shell } = await openApp({
    platform: "macos",
    signedIn: false,
    prepare: (_, { permissions }) =>
      Object.assign(permissions, {
        accessibility: false,
        screen_recording: false,
        microphone: "not_determined",
      }),
  });

  await button(page, "Get started").click();
  await shows(page, "Turn this on to continue.");
  await button(page, "Allow Accessibility").click();
  await button(page, "Restart Quillora").click();
  await expect.poll(() => shell.argsOf("restart_app"), WAIT).toHaveLength(1);
  expect(shell.argsOf("initialize_capture")).toEqual([]);

  shell.permissions.accessibility = true;
  await button(page, "Continue").click();
  await shows(page, "Step 2 of 4");
  expect(await button(page, "You're all set").isDisabled()).toBe(true);
  await button(page, "Restart Quillora").waitFor({ state: "detached" });

  shell.answer({
    request_screen_recording: () => Object.assign(shell.permissions, { screen_recording: true }),
    request_microphone_access: () => "denied",
  });
  await button(page, "Allow Screen Recording").click();
  await button(page, "Continue").click();
  await button(page, "Allow Microphone").click();
  await shows(page, "Microphone is blocked. Allow it in System Settings.");
  await button(page, "You're all set").click();
  await shows(page, "Step 4 of 4");
  await button(page, "Continue to Quillora").click();

  await page.getByTestId("permissions-onboarding").waitFor({ state: "detached" });
  expect(shell.argsOf("open_privacy_settings")).toEqual([{ pane: "accessibility" }]);
  expect(shell.argsOf("initialize_capture")).toHaveLength(1);
});

test("Linux has no onboarding", async ({ openApp }) => {
  const { page } = await openApp({ platform: "linux" });
  await page.getByTestId("shell-capture").waitFor();
  expect(await storedProgress(page)).toEqual([]);
});
