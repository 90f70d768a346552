import { join } from "node:path";
import { Program } from "../driver/program";
import { run } from "../driver/run";
import type { Stage } from "../driver/stage";
import { median, millisecondsOf, processorShare, repeat, settledMemory } from "./measures";
import { PROBES_FOLDER, probePath } from "./probes";

const LAUNCHES = 9;
const IDLE_SECONDS = 30;
/** On the sign-in screen's button, beside its text, when the window is centred on 1920 x 1080. */
const BUTTON_SPOT = [820, 628];

/** The launch, and the cost of doing nothing, each beside that of two blank pages. */
export async function measureRest({ program, service }: Stage, folder: string) {
  const blankPages = new Program({
    folder: join(folder, "blank"),
    logFile: join(folder, "blank.log"),
    builtIn: PROBES_FOLDER,
  });

  // In turns, so that whatever else the machine does weighs on both.
  const launches = await repeat(LAUNCHES, async () => ({
    blank: await timeLaunch(blankPages),
    own: await timeLaunch(program),
  }));

  blankPages.launch();
  const blankMemory = await settledMemory(() => blankPages.processIds());
  await blankPages.kill();

  program.launch({}, `quillora://auth/callback?code=${service.issueSignInCode()}`);
  await program.waitForLog("[ui] initialize_capture ok");
  return {
    blankLaunch: median(launches.map(({ blank }) => blank)),
    launch: median(launches.map(({ own }) => own)),
    blankMemory,
    memory: await settledMemory(() => program.processIds()),
    processor: await processorShare(program.processIds(), IDLE_SECONDS),
  };
}

async function timeLaunch(program: Program): Promise<number> {
  const time = await millisecondsOf(() => {
    program.launch();
    return run(probePath("wait_for_ink"), ...BUTTON_SPOT);
  });
  await program.kill();
  // Has the compositor paint over where the window was, before the next launch is watched.
  await run("xrefresh");
  return time;
}
