import { join } from "node:path";
import { BUILD_FOLDER } from "../driver/program";
import { run } from "../driver/run";

/** The blank pages stand there too, under the program's own file name. */
export const PROBES_FOLDER = join(BUILD_FOLDER, "tools/bench/probes");

type Probe = "time_click" | "time_floor" | "wait_for_ink";

export function probePath(name: Probe): string {
  return join(PROBES_FOLDER, name);
}

/** For the probes that print a list of milliseconds. */
export async function readProbe(name: Probe, ...args: string[]): Promise<number[]> {
  return JSON.parse(await run(probePath(name), ...args));
}
