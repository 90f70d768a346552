import { expect } from "vitest";
import { centreOf, type Point, type Rectangle } from "../../tools/driver/geometry";
import { clickAt } from "../../tools/driver/input";
import { type Colour, inspectPicture } from "../../tools/driver/pictures";
import { test } from "./support/fixtures";
import { describedTitle, SPOTS, screenshotFileOf, stepsOfOnlyGuide } from "./support/guides";

const SCREEN = { width: 1920, height: 1080 };
const JPEG_TOLERANCE = 6;
const MARKER_TOLERANCE = 3;

const SCENES: { spot: Point; colour: Colour }[] = [
  { spot: SPOTS[0], colour: [230, 120, 100] },
  { spot: SPOTS[1], colour: [110, 200, 130] },
  { spot: SPOTS[2], colour: [100, 150, 240] },
];

test("clicks in other programs become a guide that shows where they fell", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  showOtherProgram,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();

  for (const [index, { spot, colour }] of SCENES.entries()) {
    await showOtherProgram(colour);
    await user.makeStep(spot);
    await bar.click("Pause");
    await bar.locate("Resume");
    await clickAt({ x: 100, y: 500 });
    await program.waitForLog("[capture] click ignored (paused) x=100 y=500", index + 1);
    await bar.click("Resume");
    await bar.locate("Pause");
  }
  await bar.waitForText("3 steps");
  await user.completeCapture();

  const steps = stepsOfOnlyGuide(service);
  expect(steps).toMatchObject(
    SCENES.map(({ spot }, index) => ({
      order: index + 1,
      title: describedTitle(spot),
      eventData: { position: spot, viewport: SCREEN },
    })),
  );
  expect(await bar.isShown()).toBe(false);
  await mainWindow.waitForText("Made-up guide of 3 steps");

  for (const [index, step] of steps.entries()) {
    const { spot, colour } = SCENES[index] ?? expect.unreachable();
    const picture = await inspectPicture(screenshotFileOf(service, step), spot);
    expect(picture).toMatchObject(SCREEN);
    expect(distance(picture.colour, colour)).toBeLessThan(JPEG_TOLERANCE);

    await expect
      .poll(async () => {
        const clicked = placeOf(spot, await mainWindow.locate(`Step ${step.order}`));
        const marker = (await mainWindow.imageBounds("Click location")).map(centreOf)[index];
        return marker && distance([marker.x, marker.y], [clicked.x, clicked.y]);
      })
      .toBeLessThan(MARKER_TOLERANCE);
  }
  expect(service.requests.filter(({ status = 0 }) => status >= 400)).toEqual([]);
});

test("a search finds a captured guide and opens it", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  service.seedGuide({ title: "Something else", steps: ["Press Pay"] });
  program.launch();
  await user.signIn();
  await user.startCapture();
  await user.makeStep(SPOTS[1]);
  await user.completeCapture();

  await mainWindow.click("Smart Search");
  await mainWindow.fill("What would you like to do?", `${SPOTS[1].x}`);
  await mainWindow.click("Find");
  await mainWindow.waitForText(/^1 result/);
  await mainWindow.click("Open guide");

  await user.waitForGuide();
  await mainWindow.waitForText(describedTitle(SPOTS[1]));
});

test("the 76th click is refused", async ({ program, service, user, bar }) => {
  const spots = Array.from({ length: 76 }, (_, index) => ({ x: 100 + 20 * index, y: 300 }));
  program.launch();
  await user.signIn();
  await user.startCapture();

  await clickAt(...spots);
  await program.waitForLog("hasShot=true", spots.length);
  await bar.waitForText("75 of 75 steps");
  await program.waitForLog("enrich done", 75);
  await user.completeCapture();

  const titles = stepsOfOnlyGuide(service).map((step) => step.title);
  expect(titles).toEqual(spots.slice(0, 75).map(describedTitle));
  expect(service.library.screenshots).toHaveLength(75);
});

function distance(one: number[], other: number[]): number {
  return Math.hypot(...one.map((value, index) => value - (other[index] ?? 0)));
}

/** Where a spot of the screen lies in a frame that shows the whole screen, centred. */
function placeOf(spot: Point, frame: Rectangle): Point {
  const scale = Math.min(frame.width / SCREEN.width, frame.height / SCREEN.height);
  const centre = centreOf(frame);
  return {
    x: centre.x + (spot.x - SCREEN.width / 2) * scale,
    y: centre.y + (spot.y - SCREEN.height / 2) * scale,
  };
}
