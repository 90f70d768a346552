import { readdirSync } from "node:fs";
import { dirname } from "node:path";
import { expect } from "vitest";
import { pressKeys } from "../../tools/driver/input";
import { test } from "./support/fixtures";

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

test("without a tray, closing minimises the window, and a second launch brings it back", async ({
  program,
  mainWindow,
}) => {
  program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.waitForLog("[lifecycle] no tray host");
  const instances = program.instanceIds();
  await mainWindow.close();
  await expect.poll(() => mainWindow.states()).toContain("HIDDEN");
  expect(program.log()).toMatch(/main minimised: no tray host/);
  expect(program.log()).not.toMatch(/app tray shown|main hidden to tray/);

  expect(await program.launch()).toBe(0);

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await expect.poll(() => mainWindow.hasFocus()).toBe(true);
  expect(instances).toHaveLength(1);
  expect(program.instanceIds()).toEqual(instances);
});

test("without a display it says so and ends with status 101", async ({ program }) => {
  expect(await program.launch({ DISPLAY: undefined })).toBe(101);
  expect(program.log()).toMatch(/display/i);
});
