import { join } from "node:path";
import { setTimeout as delay } from "node:timers/promises";
import { OtherProgram } from "../driver/otherProgram";
import type { Program } from "../driver/program";
import { run } from "../driver/run";
import type { Stage } from "../driver/stage";
import { User } from "../driver/user";
import { median, millisecondsOf, repeat, settledMemory } from "./measures";
import { readProbe } from "./probes";

const SCROT_ROUNDS = 9;
const REPEAT_WINDOW_MS = 80;
const SENTENCE = "The quick brown fox jumps over the lazy dog, 1234567890 times (or more). ";
const SCREENFUL = SENTENCE.repeat(1700);

interface Plan {
  captures: number;
  steps: number;
}

/** Makes guides on a screen full of text. Times are in milliseconds and memory is in MB. */
export async function measureCaptures(stage: Stage, folder: string, plan: Plan) {
  const { program, browser } = stage;
  await OtherProgram.show({
    title: "Text",
    background: [255, 255, 255],
    text: SCREENFUL,
    fontSize: 11,
  });
  const floor = median(await readProbe("time_floor"));
  const takeScrot = () => run("scrot", "--overwrite", "--quality", 70, join(folder, "scrot.jpg"));
  const scrot = median(await repeat(SCROT_ROUNDS, () => millisecondsOf(takeScrot)));

  const user = await User.sitDown(program, browser);
  program.launch();
  await user.signIn();
  const captures = await repeat(plan.captures, () => makeGuide(user, program, plan.steps));
  await user.leave();
  return { floor, scrot, captures };
}

async function makeGuide(user: User, program: Program, steps: number) {
  const memory = () => settledMemory(() => program.processIds());

  await user.startCapture();
  await run("xdotool", "mousemove", 200, 200);
  const clicks = await repeat(steps, () => timeClick(program));
  const memoryWithSteps = await memory();

  await user.completeCapture();
  await user.mainWindow.click("Capture");
  return { clicks, memoryWithSteps, memoryAfter: await memory() };
}

/** Like a person, it clicks again only after the last step has been uploaded and described. */
async function timeClick(program: Program) {
  const done = program.timesLogged("enrich done");
  const [pending = Number.NaN, whole = Number.NaN] = await readProbe("time_click", program.logFile);
  await program.waitForLog("enrich done", done + 1);
  // A quicker press on the same spot would count as a repeat.
  await delay(REPEAT_WINDOW_MS);
  return { pending, whole };
}
