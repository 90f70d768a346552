import { expect } from "vitest";
import { test } from "./support/fixtures";
import { SPOTS, stepsOfOnlyGuide } from "./support/guides";

const NO_CLICKS = "No clicks can be recorded";

test("in a Wayland session a start says why no click can be recorded, in both languages", async ({
  program,
  user,
  mainWindow,
  bar,
}) => {
  program.launch({ XDG_SESSION_TYPE: "wayland" });
  await user.signIn();
  await mainWindow.click("Start Capture");
  await mainWindow.waitForText(NO_CLICKS);
  await mainWindow.waitForText(/Wayland session.*X11/);

  expect(await mainWindow.isShown()).toBe(true);
  expect(await bar.isShown()).toBe(false);
  expect(program.log()).toMatch(/start_recording refused: clicks cannot be recorded \(wayland/);
  expect(program.log()).not.toMatch(/recording started/);

  await mainWindow.click("Settings");
  await mainWindow.click(/^Deutsch/);
  await mainWindow.click("Zurück zur Aufnahme");
  await mainWindow.click("Aufnahme starten");
  await mainWindow.waitForText("Klicks können nicht aufgenommen werden");
  await mainWindow.waitForText(/Wayland-Sitzung/);
  expect(program.timesLogged("start_recording refused")).toBe(2);
  expect(await bar.isShown()).toBe(false);
});

test("a capture whose tray stopped it shows its steps, and what can still be done", async ({
  program,
  user,
  mainWindow,
  tray,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[0]);

  await tray.choose("Stop capture");
  await mainWindow.waitForText("Capture stopped");
  await mainWindow.waitForText("1 step");
  await mainWindow.locate("Complete capture");
  await mainWindow.locate("Discard");
  expect(await mainWindow.readTexts()).not.toContain("Pause");
  await mainWindow.click("Complete capture");
  await user.waitForGuide();
});

test("without a tray host, a capture with the bar turned off still shows the bar", async ({
  program,
  user,
  mainWindow,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await program.waitForLog("[lifecycle] no tray host");
  await mainWindow.click("Settings");
  await mainWindow.click("Show floating bar on the page");
  await mainWindow.click("Back to capture");

  await user.startCapture();
  await bar.waitUntilShown();
  await user.makeStep(SPOTS[0]);
  await bar.waitForText("1 step");
  expect(program.log()).toMatch(/no tray host shows the tray: the floating bar is shown anyway/);

  await bar.click("Stop and build guide");
  await user.waitForGuide();
});

test("in a real panel, the tray's icon and menu work, and clicks on them make no step", async ({
  program,
  service,
  user,
  mainWindow,
  panel,
}) => {
  program.launch();
  await program.waitForLog("[capture] app tray shown");
  await expect.poll(() => panel.showsIcon(0)).toBe(true);
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[0]);

  await panel.click(0);
  await mainWindow.waitForText("Recording");
  await panel.openMenu(0);
  await panel.choose("Stop capture");
  await mainWindow.waitForText("Capture stopped");
  await mainWindow.waitForText("1 step");
  // Each press on the icon or the menu is taken back, or dropped when the hook reports it late.
  const takenForTheTray =
    program.timesLogged("click withdrawn (own tray)") +
    program.timesLogged("click ignored (own tray)");
  expect(takenForTheTray).toBe(3);

  await mainWindow.click("Complete capture");
  await user.waitForGuide();
  expect(stepsOfOnlyGuide(service)).toHaveLength(1);
});
