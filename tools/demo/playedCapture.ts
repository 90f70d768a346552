import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { OtherProgram } from "../driver/otherProgram";
import { saveScreenshot } from "../driver/pictures";
import { BUILD_FOLDER } from "../driver/program";
import { type Stage, withStage } from "../driver/stage";
import { User } from "../driver/user";
import type { DesktopWindow } from "../driver/windows";

const FOLDER = join(BUILD_FOLDER, "demo/played");
const PICTURES = join(FOLDER, "pictures");

const SCENES = [
  {
    title: "Invoices",
    text: "Invoices\n\n  2041  Paper and ink     48.00\n  2042  Office chair     219.00\n",
    spot: { x: 420, y: 250 },
  },
  {
    title: "Invoice 2042",
    text: "Invoice 2042\n\n  Office chair     219.00\n\n  [ Pay now ]   [ Later ]\n",
    spot: { x: 230, y: 300 },
  },
  {
    title: "Payment",
    text: "Payment\n\n  Pay 219.00 to Seats & Co?\n\n  [ Cancel ]   [ Confirm ]\n",
    spot: { x: 600, y: 300 },
  },
];

/** Signs in and makes a guide with real clicks, as a user would. Only for a private desktop. */
export async function playCapture(): Promise<void> {
  rmSync(FOLDER, { recursive: true, force: true });
  mkdirSync(PICTURES, { recursive: true });
  await withStage(FOLDER, async (stage) => {
    const user = await User.sitDown(stage.program, stage.browser);
    stage.program.launch();
    try {
      await makeGuide(user);
    } finally {
      await user.leave();
    }
    report(stage);
  });
}

async function makeGuide(user: User): Promise<void> {
  const { mainWindow, bar } = user;
  await mainWindow.locate("Log in with browser");
  await photograph(mainWindow, "1-sign-in");
  await user.signIn();
  await mainWindow.waitForText("No guides yet");
  await photograph(mainWindow, "2-start");

  await user.startCapture();
  for (const { spot, ...looks } of SCENES) {
    const work = await OtherProgram.show({ ...looks, background: [246, 243, 236] });
    await user.makeStep(spot);
    await work.end();
  }
  await bar.waitForText(`${SCENES.length} steps`);
  await photograph(bar, "3-bar");

  await user.completeCapture();
  await mainWindow.locate("Step 1");
  await mainWindow.waitForText("Click location");
  await photograph(mainWindow, "4-guide");
}

async function photograph(window: DesktopWindow, name: string): Promise<void> {
  await saveScreenshot(join(PICTURES, `${name}.png`), await window.bounds());
}

function report({ service, serviceFolder, program }: Stage): void {
  for (const { title, steps } of service.library.guides) {
    console.log(`The service now holds "${title}":`);
    for (const step of steps) console.log(`  ${step.order}. ${step.title}`);
  }
  console.log(`
The saved guide          ${join(serviceFolder, "library.json")}
Its screenshots          ${join(serviceFolder, "screenshots")}
Pictures of the windows  ${PICTURES}
The application log      ${program.logFile}`);
}
