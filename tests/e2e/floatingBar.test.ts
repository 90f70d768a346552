import { expect } from "vitest";
import { centreOf } from "../../tools/driver/geometry";
import { clickAt } from "../../tools/driver/input";
import { inspectPicture } from "../../tools/driver/pictures";
import { test } from "./support/fixtures";
import { SPOTS, screenshotFileOf, stepsOfOnlyGuide, UPLOAD } from "./support/guides";

const OWN_WINDOW = "[capture] click ignored (app window)";

test("the bar stays in its place on top, and never takes the focus", async ({
  program,
  user,
  bar,
  showOtherProgram,
}) => {
  const work = await showOtherProgram();
  program.launch();
  await user.signIn();

  await user.startCapture();
  await bar.waitForText("0 steps");

  expect(await bar.bounds()).toEqual({ x: 770, y: 968, width: 380, height: 72 });
  expect(await bar.states()).toEqual(expect.arrayContaining(["ABOVE", "SKIP_TASKBAR"]));
  await expect.poll(() => work.hasFocus()).toBe(true);

  await user.makeStep(SPOTS[0]);
  await bar.click("Pause");
  await bar.locate("Resume");
  expect(await work.hasFocus()).toBe(true);
});

test("clicks on the bar and on the visible main window make no step", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  tray,
}) => {
  program.launch();
  await user.signIn();
  const overMainWindow = centreOf(await mainWindow.bounds());
  await user.startCapture();

  await user.makeStep(overMainWindow);
  const { x, y } = await bar.bounds();
  await clickAt({ x, y });
  await program.waitForLog(OWN_WINDOW);
  await tray.click();
  await mainWindow.waitForText("1 step");
  const header = await mainWindow.bounds();
  await clickAt({ x: centreOf(header).x, y: header.y + 10 });
  await program.waitForLog(OWN_WINDOW, 2);
  await user.completeCapture();

  expect(stepsOfOnlyGuide(service).map((step) => step.eventData.position)).toEqual([
    overMainWindow,
  ]);
});

test("at scale 2, the bar, the clicks and the screenshots are in physical pixels", async ({
  program,
  service,
  user,
  bar,
}) => {
  program.launch({ GDK_SCALE: "2" });
  await user.signIn();
  await user.startCapture();
  await bar.waitForText("0 steps");
  expect(await bar.bounds()).toEqual({ x: 580, y: 856, width: 760, height: 144 });

  const lastPixelOfBar = { x: 1339, y: 999 };
  const besideBar = { x: 1340, y: 999 };
  const onBarIfUnscaled = { x: 300, y: 438 };
  await clickAt(lastPixelOfBar);
  await program.waitForLog(OWN_WINDOW);
  await user.makeStep(onBarIfUnscaled);
  await user.makeStep(besideBar);
  await user.completeCapture();

  const screen = { width: 1920, height: 1080 };
  const steps = stepsOfOnlyGuide(service);
  expect(steps.map((step) => step.eventData)).toMatchObject([
    { position: onBarIfUnscaled, viewport: screen },
    { position: besideBar, viewport: screen },
  ]);
  for (const step of steps) {
    expect(await inspectPicture(screenshotFileOf(service, step), besideBar)).toMatchObject(screen);
  }
});

test("quitting waits for neither a click nor an upload in flight", async ({
  program,
  service,
  user,
  tray,
}) => {
  const ending = program.launch();
  await user.signIn();
  await user.startCapture();
  service.faults.stall(UPLOAD);
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => service.requestsTo(UPLOAD)).toHaveLength(1);

  const clicking = clickAt(...SPOTS, ...SPOTS, ...SPOTS, ...SPOTS);
  await program.waitForLog("[capture] click signal", 3);
  await tray.choose("Quit");

  expect(await ending).toBe(0);
  await expect.poll(() => program.processIds()).toEqual([]);
  await clicking;
});
