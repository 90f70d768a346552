import { join } from "node:path";
import { pressKeys } from "../driver/input";
import { INSPECTABLE, runInPage } from "../driver/inspector";
import { saveScreenshot } from "../driver/pictures";
import { HEAP_REPORT, type Program } from "../driver/program";
import { type Stage, withStage } from "../driver/stage";
import { User } from "../driver/user";
import { waitFor } from "../driver/waitFor";
import { HostileTexts } from "../stand-in-service/hostileTexts";
import { HOSTILE_MEMBER_COUNT, HOSTILE_SEARCH_WORD } from "../stand-in-service/seeds";
import type { StandInService } from "../stand-in-service/server";
import { type Burst, burstScript } from "./burst";

export interface TourPlan {
  seed: number;
  /** How many clicks the capture has. */
  clicks: number;
  /** How many hostile texts go through events and answers on each screen. */
  textsPerScreen: number;
  /** The size of the swollen answers, or 0 for none. */
  largeAnswerBytes: number;
}

export interface TourReport {
  seed: number;
  /** How the program ended by itself, if it did: an exit status or a signal. */
  ending?: number | string;
  /** The lines of the log in which a heap checker reported a fault. */
  heapReports: string[];
  /** Why the tour could not go on, other than the program's end. */
  failure?: string;
  /** The end of the log, to tell what the program was doing. */
  lastLines: string[];
  /** Hostile texts drawn, in answers, events and the service's library. */
  texts: number;
  /** What went through the bridge on each screen. */
  bursts: Record<string, Burst>;
  /** The swollen answers that the service gave, by route. */
  largeAnswers: string[];
  seconds: number;
}

const MAIN_PAGE = /^quillora-app:(?!.*floating)/;
const BAR_PAGE = /^quillora-app:.*floating/;
/** Another build of the executable to soak, such as one with the address sanitizer. */
const TESTED_BUILD = process.env.QUILLORA_TESTED_BUILD || undefined;
const RESULT_COUNT = /^(\d+) results?\b/;
const LAST_LINES = 30;
const END_NOTICE_MS = 1000;
/** What the screen showed can be the hostile texts themselves, and long. */
const LONGEST_FAILURE = 2000;
/** The exchange of the sign-in code and the refresh are asked by the program, not the pages. */
const PAGES_ROUTE = /^\w+ \/api\/(?!auth\/desktop\/exchange$|auth\/refresh$)/;

/** In a row clear of the floating bar, far enough apart that no click repeats another. */
const clickSpot = (index: number) => ({
  x: 100 + 50 * (index % 30),
  y: 300 + 60 * Math.floor(index / 30),
});

/**
 * A new user's way through every screen, against a service whose every shown text is hostile and
 * whose answers on the pages' routes are swollen. The program runs in `folder`, on this desktop;
 * the tour stops at the program's end, and the report tells how it ended.
 */
export async function tourHostile(folder: string, plan: TourPlan): Promise<TourReport> {
  const began = performance.now();
  const texts = new HostileTexts(plan.seed);
  const bursts: Record<string, Burst> = {};
  let largeAnswers: string[] = [];
  let ending: number | string | undefined;
  let failure: string | undefined;
  let program: Program | undefined;

  await withStage(
    join(folder, "stage"),
    async (stage) => {
      program = stage.program;
      const swollen = prepareService(stage.service, plan, texts);
      let endedBy: number | string | undefined;
      const ended = stage.program.launch(INSPECTABLE).then((how) => {
        endedBy = how;
      });
      const walk = walkEveryScreen(stage, plan, texts, bursts);
      await Promise.race([walk, ended]).catch(async (error: unknown) => {
        failure = describe(error);
        await saveScreenshot(join(folder, "failure.png")).catch(() => {});
      });
      // A death can make the walk fail first: give the end a moment to be seen.
      await Promise.race([ended, new Promise((resolve) => setTimeout(resolve, END_NOTICE_MS))]);
      walk.catch(() => {});
      largeAnswers = swollen.filter((route) =>
        stage.service.requestsTo(route).some(({ status }) => status !== undefined),
      );
      // Whatever ends it from here on is the stage's own kill.
      ending = endedBy;
    },
    TESTED_BUILD,
  );

  const log = program?.log() ?? "";
  const lines = log.split("\n");
  return {
    seed: plan.seed,
    ending,
    heapReports: lines.filter((line) => HEAP_REPORT.test(line)),
    failure,
    lastLines: lines.slice(-LAST_LINES),
    texts: texts.count,
    bursts,
    largeAnswers,
    seconds: Math.round((performance.now() - began) / 1000),
  };
}

/** Hostile texts in the library and in every answer; the routes whose first answer swells. */
function prepareService(
  service: StandInService,
  plan: TourPlan,
  texts: HostileTexts,
): StandInService["routeNames"] {
  service.seedHostileLibrary(texts, { workspaces: 2, guidesInEach: 6, steps: 8 });
  service.speakHostile(texts);
  if (plan.largeAnswerBytes === 0) return [];
  // Whichever screen asks a route first gets the swollen answer.
  const swollen = service.routeNames.filter((route) => PAGES_ROUTE.test(route));
  const filler = () => texts.next();
  for (const route of swollen) {
    service.faults.swell(route, { bytes: plan.largeAnswerBytes, filler, times: 1 });
  }
  return swollen;
}

async function walkEveryScreen(
  { program, browser }: Stage,
  plan: TourPlan,
  texts: HostileTexts,
  bursts: Record<string, Burst>,
): Promise<void> {
  const burst = async (screen: string, page = MAIN_PAGE) => {
    const script = burstScript(texts.take(plan.textsPerScreen));
    bursts[screen] = (await runInPage(page, script)) as Burst;
  };

  const user = await User.sitDown(program, browser);
  const { mainWindow, bar } = user;
  try {
    await mainWindow.locate("Log in with browser");
    await burst("sign-in");
    await user.signIn();
    await mainWindow.waitForText("Robin's workspace");
    await burst("start");

    await mainWindow.click("Robin's workspace");
    // Its items are reached as the keyboard reaches them: the first is the user's own.
    await mainWindow.waitForText(new RegExp(`${HOSTILE_MEMBER_COUNT} members$`));
    for (const key of ["Down", "Down", "Return"]) await pressKeys(key);
    await mainWindow.waitForText(/^Switched to/);
    await burst("workspaces");

    await user.startCapture();
    const spots = Array.from({ length: plan.clicks }, (_, index) => clickSpot(index));
    const half = Math.ceil(spots.length / 2);
    for (const spot of spots.slice(0, half)) await user.makeStep(spot);
    await burst("capture bar", BAR_PAGE);
    await burst("capture main page");
    for (const spot of spots.slice(half)) await user.makeStep(spot);
    await bar.waitForText(`${spots.length} steps`);
    await bar.click("Stop and build guide");
    await user.waitForGuide();
    await burst("guide");

    await mainWindow.click("Capture");
    await mainWindow.click("Documents");
    const card = /\d+ views?$/;
    await mainWindow.locate(card);
    await burst("documents");
    await mainWindow.click(card);
    await user.waitForGuide();
    await burst("document");
    await mainWindow.click("Back");
    await mainWindow.locate(card);
    await mainWindow.click("Capture");

    await mainWindow.click("Smart Search");
    await mainWindow.fill("What would you like to do?", HOSTILE_SEARCH_WORD);
    await mainWindow.click("Find");
    // Each result's card comes with an answer of its own, and moves the others as it does.
    await waitFor("every result's card", async () => {
      const texts = await mainWindow.texts();
      const results = Number(texts.map((text) => RESULT_COUNT.exec(text)?.[1]).find(Boolean));
      return results > 0 && texts.filter((text) => text === "Open guide").length === results;
    });
    await burst("smart search");
    await mainWindow.click("Open guide");
    await user.waitForGuide();
    await mainWindow.click("Capture");

    await mainWindow.click("Settings");
    await mainWindow.click(/^Deutsch/);
    await mainWindow.waitForText("Oberflächensprache");
    await burst("settings");
    await mainWindow.click(/^Englisch/);
    await mainWindow.waitForText("Interface language");
    await mainWindow.click("Back to capture");
    await mainWindow.waitForText("Start Capture");
  } finally {
    await user.leave();
  }
}

/** A waiting driver's error says what it waited for, and its cause what it saw last. */
function describe(error: unknown): string {
  if (!(error instanceof Error)) return String(error).slice(0, LONGEST_FAILURE);
  const text = error.cause ? `${error.message}: ${describe(error.cause)}` : error.message;
  return text.slice(0, LONGEST_FAILURE);
}
