import { describe, expect } from "vitest";
import { clickAt } from "../../tools/driver/input";
import { reachPastTheRightEdge } from "../../tools/driver/monitors";
import type { StandInService } from "../../tools/stand-in-service/server";
import { test } from "./support/fixtures";
import { DESCRIBE, describedTitle, SPOTS, stepsOfOnlyGuide, UPLOAD } from "./support/guides";

const CREATE = "POST /api/documents";
const SAVE_STEPS = "POST /api/documents/:id/capture-steps";

test("discarding leaves no upload behind, not even one that is being described", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[0]);
  await program.waitForLog("enrich done");
  const releaseDescription = service.faults.stall(DESCRIBE);
  await user.makeStep(SPOTS[1]);
  await user.makeStep(SPOTS[2]);
  await expect.poll(() => service.requestsTo(DESCRIBE)).toHaveLength(2);

  await bar.click("Discard capture");
  await mainWindow.waitForText("Start Capture");
  await mainWindow.waitForText("Capture discarded");
  releaseDescription();

  await program.waitForLog("step no longer in capture");
  await expect.poll(() => service.library.screenshots).toEqual([]);
  expect(service.requestsTo(UPLOAD)).toHaveLength(2);
  expect(service.library.guides).toEqual([]);
});

test("without the bar, the tray tells of the capture and stops it", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  tray,
}) => {
  program.launch();
  await user.signIn();
  await mainWindow.click("Settings");
  await mainWindow.click("Show floating bar on the page");
  await mainWindow.click("Back to capture");

  await user.startCapture();
  await user.makeStep(SPOTS[0]);
  expect(await bar.isShown()).toBe(false);
  expect(await tray.tooltip()).toBe("Quillora is capturing");

  await tray.choose("Stop capture");
  await mainWindow.click("Complete capture");
  await user.waitForGuide();

  expect(await tray.tooltip()).toBe("Quillora");
  expect(stepsOfOnlyGuide(service)).toMatchObject([{ title: describedTitle(SPOTS[0]) }]);
});

test("after the service has failed at each stage, Try again gives a whole guide", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  service.faults.fail(UPLOAD, { times: 1 });
  service.faults.fail(DESCRIBE, { times: 1 });
  service.faults.fail(SAVE_STEPS, { times: 1, message: "<b>Out of ink</b>" });
  for (const spot of SPOTS) await user.makeStep(spot);

  await bar.click("Stop and build guide");
  await mainWindow.waitForText("<b>Out of ink</b>");
  await mainWindow.click("Try again");
  await user.waitForGuide();

  const screenshotOriginal = expect.any(String);
  expect(service.requestsTo(CREATE)).toHaveLength(1);
  expect(stepsOfOnlyGuide(service)).toMatchObject([
    { title: "Click", screenshotOriginal },
    { title: "Click", screenshotOriginal },
    { title: describedTitle(SPOTS[2]), screenshotOriginal },
  ]);
  expect(service.library.screenshots).toHaveLength(SPOTS.length);
});

test("a save whose answer was lost is not made twice by Try again", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  for (const spot of SPOTS) await user.makeStep(spot);
  await program.waitForLog("enrich done", SPOTS.length);
  service.faults.cutShort(SAVE_STEPS, { times: 1 });

  await user.bar.click("Stop and build guide");
  await mainWindow.click("Try again");
  await user.waitForGuide();

  expect(service.requestsTo(SAVE_STEPS)).toHaveLength(1);
  expect(stepsOfOnlyGuide(service).map((step) => step.title)).toEqual(SPOTS.map(describedTitle));
});

describe("Try again, when the document of the failed save has changed at the service", () => {
  const cases = {
    "is gone": (service: StandInService) => void service.library.guides.splice(0),
    "holds the first step only": (service: StandInService) => {
      const [failedSave] = service.requestsTo(SAVE_STEPS);
      const { steps } = JSON.parse(String(failedSave?.body));
      service.library.guides[0]?.steps.push({ ...steps[0], id: "saved-before-the-failure" });
    },
  };

  test.for(Object.entries(cases))(
    "gives one guide of every step when the document %s",
    async ([, change], { program, service, user, mainWindow }) => {
      program.launch();
      await user.signIn();
      await user.startCapture();
      for (const spot of SPOTS) await user.makeStep(spot);
      await program.waitForLog("enrich done", SPOTS.length);
      service.faults.fail(SAVE_STEPS, { times: 1, message: "Out of ink" });

      await user.bar.click("Stop and build guide");
      await mainWindow.waitForText("Out of ink");
      change(service);
      await mainWindow.click("Try again");
      await user.waitForGuide();

      expect(stepsOfOnlyGuide(service).map((step) => step.title)).toEqual(
        SPOTS.map(describedTitle),
      );
    },
  );
});

test("Try again after a kept step was deleted gives a guide of exactly the steps that are left", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  for (const spot of SPOTS) await user.makeStep(spot);
  await program.waitForLog("enrich done", SPOTS.length);
  service.faults.fail(SAVE_STEPS, { times: 1, message: "Out of ink" });

  await user.bar.click("Stop and build guide");
  await mainWindow.waitForText("Out of ink");
  // The service kept the first step before it failed.
  const [failedSave] = service.requestsTo(SAVE_STEPS);
  const { steps } = JSON.parse(String(failedSave?.body));
  const [draft] = service.library.guides;
  draft?.steps.push({ ...steps[0], id: "kept-before-the-failure" });
  await mainWindow.click("Dismiss");
  await mainWindow.waitForText("3 steps");
  await mainWindow.click("Discard");
  await mainWindow.waitForText("2 steps");
  await mainWindow.click("Complete capture");
  await user.waitForGuide();

  const guide = service.library.guides.at(-1);
  expect(guide?.id).not.toBe(draft?.id);
  expect(guide?.steps.map((step) => [step.order, step.title])).toEqual([
    [1, describedTitle(SPOTS[1])],
    [2, describedTitle(SPOTS[2])],
  ]);
  // The draft's step is the deleted one: nothing was added to it.
  expect(draft?.steps).toHaveLength(1);
});

test("a click whose screenshot cannot be taken is saved at once without it, and the guide says so", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[0]);
  const restoreScreen = await reachPastTheRightEdge({ x: 0, y: 0, width: 1920, height: 1080 });
  try {
    await clickAt(SPOTS[1]);
    await program.waitForLog("[ui] capture-error: Screen capture failed");
  } finally {
    await restoreScreen();
  }
  await user.makeStep(SPOTS[2]);

  // The guide is due within the driver's patience, far less than the wait for a missing upload.
  await user.completeCapture();
  await mainWindow.waitForText(/^Capture completed, but 1 step has no picture/);
  // Raised while the window was hidden, these were true then, and are no longer.
  const stale = expect.stringMatching(/^(Screen capture failed|Capture started)/);
  expect(await mainWindow.texts()).not.toContainEqual(stale);
  await mainWindow.click("Capture");
  await mainWindow.waitForText("Start Capture");
  expect(await mainWindow.texts()).not.toContainEqual(stale);
  const steps = stepsOfOnlyGuide(service);
  expect(steps.map((step) => step.title)).toEqual([
    describedTitle(SPOTS[0]),
    "Click",
    describedTitle(SPOTS[2]),
  ]);
  expect(steps.map((step) => step.screenshotOriginal !== undefined)).toEqual([true, false, true]);
  expect(service.requestsTo(UPLOAD)).toHaveLength(2);
});
