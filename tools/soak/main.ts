/**
 * `make soak`: programs side by side, each on a desktop of its own, each through hostile texts on
 * every screen and swollen answers on every route that the pages ask, for a bounded time. It
 * reports how many died, and how, with the last lines of their logs.
 */
import { join } from "node:path";
import { parseArgs } from "node:util";
import { BUILD_FOLDER } from "../driver/program";
import { type DesktopTour, tourOnDesktop } from "./desktops";
import type { TourPlan, TourReport } from "./hostileTour";

const MEGABYTE = 1024 * 1024;
const MS_PER_MINUTE = 60_000;
const SHOWN_LOG_LINES = 12;

const { values } = parseArgs({
  options: {
    programs: { type: "string", default: "8" },
    /** Tours one after another on each desktop, while the time lasts. */
    rounds: { type: "string", default: "1" },
    minutes: { type: "string", default: "20" },
    seed: { type: "string", default: String(Date.now() % 1_000_000) },
    clicks: { type: "string", default: "30" },
    texts: { type: "string", default: "300" },
    "large-mb": { type: "string", default: "50" },
  },
});

const programs = Number(values.programs);
const rounds = Number(values.rounds);
const firstSeed = Number(values.seed);
const deadline = Date.now() + Number(values.minutes) * MS_PER_MINUTE;
const folder = join(BUILD_FOLDER, "soak", new Date().toISOString().replaceAll(":", "-"));
const planOf = (seed: number): TourPlan => ({
  seed,
  clicks: Number(values.clicks),
  textsPerScreen: Number(values.texts),
  largeAnswerBytes: Number(values["large-mb"]) * MEGABYTE,
});

type Outcome = { seed: number; report?: TourReport; trouble?: string };
const running = new Set<DesktopTour>();
let stopped = false;

/** One desktop's tours, each with a seed of its own, until the rounds or the time run out. */
async function soakOneDesktop(slot: number): Promise<Outcome[]> {
  const outcomes: Outcome[] = [];
  for (let round = 0; round < rounds && !stopped && Date.now() < deadline; round++) {
    const seed = firstSeed + round * programs + slot;
    const tour = tourOnDesktop(join(folder, `seed-${seed}`), planOf(seed));
    running.add(tour);
    outcomes.push(
      await tour.report.then(
        (report) => ({ seed, report }),
        (error: unknown) => ({
          seed,
          trouble: stopped ? "stopped at the time limit" : String(error),
        }),
      ),
    );
    running.delete(tour);
  }
  return outcomes;
}

function stopAll(): void {
  stopped = true;
  for (const tour of running) tour.stop();
}

function verdict({ report, trouble }: Outcome): string {
  if (!report) return `no report: ${trouble}`;
  if (report.ending !== undefined) return `DIED with ${report.ending}`;
  if (report.heapReports.length > 0) return "heap report";
  if (report.failure) return `the tour failed: ${report.failure.slice(0, 300)}`;
  return "survived";
}

console.error(
  `Soaking ${programs} programs, ${rounds} round(s), first seed ${firstSeed}, in ${folder}`,
);
const timer = setTimeout(stopAll, Math.max(0, deadline - Date.now()));
for (const signal of ["SIGINT", "SIGTERM"] as const) process.on(signal, stopAll);
const outcomes = (
  await Promise.all(Array.from({ length: programs }, (_, slot) => soakOneDesktop(slot)))
).flat();
clearTimeout(timer);

const died = outcomes.filter(({ report }) => report?.ending !== undefined);
const heapReported = outcomes.filter(({ report }) => (report?.heapReports.length ?? 0) > 0);
for (const outcome of outcomes) {
  const { seed, report } = outcome;
  const figures = report
    ? ` (${report.seconds} s, ${report.texts} texts, large answers: ${report.largeAnswers.length})`
    : "";
  console.log(`seed ${seed}: ${verdict(outcome)}${figures}`);
  if (report && (report.ending !== undefined || report.heapReports.length > 0)) {
    for (const line of report.heapReports) console.log(`  ${line}`);
    for (const line of report.lastLines.slice(-SHOWN_LOG_LINES))
      console.log(`  | ${line.slice(0, 300)}`);
  }
}
console.log(
  `${died.length} of ${outcomes.length} programs died; ${heapReported.length} reported a damaged heap.`,
);
process.exitCode = died.length + heapReported.length > 0 ? 1 : 0;
