import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdirSync, openSync } from "node:fs";
import { join, resolve } from "node:path";
import { buffer } from "node:stream/consumers";
import { canRunSideBySide, PRIVATE_DESKTOP } from "../driver/privateDesktop";
import type { TourPlan, TourReport } from "./hostileTour";

const TSX = resolve(import.meta.dirname, "../../node_modules/.bin/tsx");
const TOUR = join(import.meta.dirname, "onDesktop.ts");

/** A tour on a private desktop of its own, which a stop takes down with all that runs on it. */
export interface DesktopTour {
  report: Promise<TourReport>;
  stop: () => void;
}

/** The tour's program, service and logs are kept in `folder`; the desktop's own output too. */
export function tourOnDesktop(folder: string, plan: TourPlan): DesktopTour {
  mkdirSync(folder, { recursive: true });
  const args = [
    ...[TSX, TOUR, "--folder", folder, "--seed", plan.seed, "--clicks", plan.clicks],
    ...["--texts", plan.textsPerScreen, "--large-bytes", plan.largeAnswerBytes],
  ].map(String);
  const desktop = spawn(PRIVATE_DESKTOP, args, {
    stdio: ["ignore", "pipe", openSync(join(folder, "desktop.log"), "a")],
  });
  if (!desktop.stdout) throw new Error("The desktop has no output");
  const output = buffer(desktop.stdout);
  const report = once(desktop, "exit").then(async ([status]) => {
    const lines = (await output).toString().trim().split("\n");
    const last = lines.at(-1) ?? "";
    if (status !== 0 || !last.startsWith("{")) {
      throw new Error(`The desktop of seed ${plan.seed} ended with ${status}: see ${folder}`);
    }
    return JSON.parse(last) as TourReport;
  });
  return { report, stop: () => desktop.kill("SIGTERM") };
}

/** Side by side where each desktop has its own network; otherwise they share port and take turns. */
export async function tourOnDesktops(folder: string, plans: TourPlan[]): Promise<TourReport[]> {
  const start = (plan: TourPlan) => tourOnDesktop(join(folder, `seed-${plan.seed}`), plan).report;
  if (canRunSideBySide()) return Promise.all(plans.map(start));
  const reports: TourReport[] = [];
  for (const plan of plans) reports.push(await start(plan));
  return reports;
}
