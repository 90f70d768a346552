import { copyFileSync, mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { test as base, expect, type TestContext } from "vitest";
import { Browser } from "../../../tools/driver/browser";
import { OtherProgram } from "../../../tools/driver/otherProgram";
import type { PageWindow } from "../../../tools/driver/pageWindow";
import { type Colour, saveScreenshot } from "../../../tools/driver/pictures";
import { isOnPrivateDesktop } from "../../../tools/driver/privateDesktop";
import { enterProfile } from "../../../tools/driver/profile";
import { BUILD_FOLDER, HEAP_REPORT, Program } from "../../../tools/driver/program";
import { TrayHost } from "../../../tools/driver/trayHost";
import { TrayPanel } from "../../../tools/driver/trayPanel";
import { SERVICE_PORT, User } from "../../../tools/driver/user";
import { type StandInService, startStandInService } from "../../../tools/stand-in-service/server";

const FAILURES_FOLDER = join(BUILD_FOLDER, "e2e-failures");
/** Another build of the executable to drive, such as one with the address sanitizer. */
const TESTED_BUILD = process.env.QUILLORA_TESTED_BUILD || BUILD_FOLDER;

export { HEAP_REPORT };

export interface Fixtures {
  /** Empty, and removed with the desktop. */
  scratch: string;
  /** A new user's home folder. */
  home: string;
  builtIn: string;
  service: StandInService;
  /** Installed, but not launched. */
  program: Program;
  browser: Browser;
  /** A test that does not ask for it runs on a desktop without a tray. */
  tray: TrayHost;
  /** A desktop's own panel instead, which shows the icons on the screen. */
  panel: TrayPanel;
  user: User;
  mainWindow: PageWindow;
  bar: PageWindow;
  /** Opens another program's window in that colour, on top of the earlier ones. */
  showOtherProgram: (background?: Colour) => Promise<OtherProgram>;
}

if (!isOnPrivateDesktop()) throw new Error("These tests click and type: not on your own desktop");

export const test = base.extend<Fixtures>({
  // biome-ignore lint/correctness/noEmptyPattern: Vitest reads a fixture's needs from this pattern
  scratch: ({}, use) => use(mkdtempSync(join(tmpdir(), "test-"))),

  home: async ({ scratch }, use) => {
    const home = join(scratch, "home");
    process.env.HOME = home;
    enterProfile(home);
    await use(home);
  },

  builtIn: TESTED_BUILD,

  service: [
    async ({ scratch }, use) => {
      const folder = join(scratch, "service");
      const service = await startStandInService({ port: SERVICE_PORT, folder });
      await use(service);
      await service.close();
    },
    { auto: true },
  ],

  program: async ({ scratch, home: _, builtIn, task }, use) => {
    // The blank is on purpose: links, restarts and updates must all cope with it.
    const folder = join(scratch, "My Programs");
    const program = new Program({ folder, builtIn, logFile: join(scratch, "application.log") });
    await use(program);
    if (task.result?.state === "fail") await keepEvidence(task, program);
    await program.kill();
    expect(program.log(), "a report of a damaged heap").not.toMatch(HEAP_REPORT);
    expect(program.crashes(), "launches that crashed").toEqual([]);
  },

  browser: async ({ home }, use) => use(await Browser.install(home)),

  // biome-ignore lint/correctness/noEmptyPattern: as above
  tray: async ({}, use) => {
    const tray = await TrayHost.start();
    await use(tray);
    await tray.stop();
  },

  // biome-ignore lint/correctness/noEmptyPattern: as above
  panel: async ({}, use) => {
    const panel = await TrayPanel.start();
    await use(panel);
    await panel.stop();
  },

  user: async ({ program, browser }, use) => {
    const user = await User.sitDown(program, browser);
    await use(user);
    await user.leave();
  },

  mainWindow: ({ user }, use) => use(user.mainWindow),
  bar: ({ user }, use) => use(user.bar),

  // biome-ignore lint/correctness/noEmptyPattern: as above
  showOtherProgram: async ({}, use) => {
    const shown: OtherProgram[] = [];
    await use(async (background = [255, 255, 255]) => {
      const title = `Other program ${shown.length + 1}`;
      const window = await OtherProgram.show({ title, background, text: title });
      shown.push(window);
      return window;
    });
    for (const window of shown) await window.end();
  },
});

async function keepEvidence(task: TestContext["task"], program: Program): Promise<void> {
  const name = `${basename(task.file.name, ".test.ts")} ${task.name}`.replace(/\W+/g, "-");
  const stem = join(FAILURES_FOLDER, name);
  mkdirSync(FAILURES_FOLDER, { recursive: true });
  copyFileSync(program.logFile, `${stem}.log`);
  await saveScreenshot(`${stem}.png`);
  console.error(`The application log and the screen are in ${stem}.{log,png}`);
}
