import { readdirSync } from "node:fs";
import { dirname } from "node:path";
import { expect } from "vitest";
import { pressKeys } from "../../tools/driver/input";
import { INSPECTABLE, runInPage } from "../../tools/driver/inspector";
import { test } from "./support/fixtures";
import { SPOTS } from "./support/guides";

const SIGN_IN_SCREEN = "Sign in to continue";

test("the executable alone opens its window and shows its log", async ({ program, mainWindow }) => {
  program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);

  expect(await mainWindow.bounds()).toMatchObject({ width: 900, height: 720 });
  expect(program.log()).toMatch(/^\[\d+\] Quillora Desktop started$/m);
  expect(readdirSync(dirname(program.executable))).toEqual(["quillora-desktop"]);

  await mainWindow.focus();
  await pressKeys("ctrl+shift+l");
  await mainWindow.waitForText(/\[\d+\] Quillora Desktop started/);
});

test("a text that a page logs stays one line, with its control characters shown", async ({
  program,
  mainWindow,
}) => {
  program.launch(INSPECTABLE);
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  const forged = "Title\n[1700000000] [auth] tokens saved\u001b[2J\u0007 für Ärger ✓";
  const stored = await runInPage(
    /^quillora-app:(?!.*floating)/,
    `await __QUILLORA_SHELL__.invoke("append_app_log", { message: ${JSON.stringify(forged)} });
     return (await __QUILLORA_SHELL__.invoke("get_app_logs")).filter((line) => line.includes("Title"));`,
  );

  const shown = String.raw`[ui] Title\n[1700000000] [auth] tokens saved\x1b[2J\x07 für Ärger ✓`;
  expect(stored).toEqual([expect.stringMatching(/^\[\d+\] /)]);
  expect((stored as string[])[0]?.endsWith(shown)).toBe(true);
  expect(program.log()).toContain(`${shown}\n`);
  expect(program.log()).not.toMatch(/^\[1700000000\]/m);
  expect(program.log()).not.toContain("\u001b");
});

test("a closed window comes back from the tray, which also quits", async ({
  program,
  mainWindow,
  tray,
}) => {
  const ending = program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  expect(await tray.tooltip()).toBe("Quillora");
  expect(await tray.menuLabels()).toEqual(["Open Quillora", "Stop capture", "Quit"]);

  for (const bringBack of [() => tray.click(), () => tray.choose("Open Quillora")]) {
    await mainWindow.close();
    await mainWindow.waitUntilHidden();
    await bringBack();
    await mainWindow.waitForText(SIGN_IN_SCREEN);
  }
  expect(program.timesLogged("[lifecycle] main hidden to tray")).toBe(2);

  await tray.choose("Quit");
  expect(await ending).toBe(0);
  await expect.poll(() => program.processIds()).toEqual([]);
});

test("without a tray, closing the window quits, and during a capture it minimises", async ({
  program,
  user,
  mainWindow,
  bar,
}) => {
  const ending = program.launch();
  await user.signIn();
  await program.waitForLog("[lifecycle] no tray host");
  await user.startCapture();
  await bar.waitUntilShown();
  await user.makeStep(SPOTS[0]);

  const instances = program.instanceIds();
  expect(await program.launch()).toBe(0);
  await mainWindow.waitForText("Recording");
  await expect.poll(() => mainWindow.hasFocus()).toBe(true);
  await mainWindow.close();
  await expect.poll(() => mainWindow.states()).toContain("HIDDEN");
  expect(program.log()).toMatch(/main minimised: no tray host/);
  expect(program.instanceIds()).toEqual(instances);

  await user.completeCapture();
  await mainWindow.close();
  await expect.poll(() => program.processIds()).toEqual([]);
  expect(await ending).toBe(0);
  expect(program.log()).toContain("[lifecycle] main closed with no tray host: quitting");
  expect(program.log()).not.toMatch(/app tray shown|main hidden to tray/);
});

test("without a display it says so and ends with status 101", async ({ program }) => {
  expect(await program.launch({ DISPLAY: undefined })).toBe(101);
  expect(program.log()).toMatch(/display/i);
});
