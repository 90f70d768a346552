/** Plays the scenario that is named on the command line, and prints its figures as JSON. */
import { join } from "node:path";
import { type Stage, withStage } from "../driver/stage";
import { measureCaptures } from "./capturingProgram";
import { measureRest } from "./restingProgram";

const folder = join(process.env.PRIVATE_DESKTOP ?? "", "bench");

const scenarios = {
  rest: (stage: Stage) => measureRest(stage, folder),
  fiveFullCaptures: (stage: Stage) => measureCaptures(stage, folder, { captures: 5, steps: 75 }),
  shortCapture: (stage: Stage) => measureCaptures(stage, folder, { captures: 1, steps: 25 }),
};

export type Scenarios = typeof scenarios;

await withStage(folder, async (stage) => {
  console.log(JSON.stringify(await scenarios[process.argv[2] as keyof Scenarios](stage)));
});
