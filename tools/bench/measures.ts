import { readFileSync } from "node:fs";
import { setTimeout as delay } from "node:timers/promises";

const TICKS_PER_SECOND = 100;
/** Long enough for the web view to have collected its garbage. */
const SETTLING_MS = 10_000;

export function median(values: number[]): number {
  const sorted = values.toSorted((a, b) => a - b);
  const middle = (sorted.length - 1) / 2;
  return ((sorted[Math.floor(middle)] ?? Number.NaN) + (sorted[Math.ceil(middle)] ?? 0)) / 2;
}

/** One after the other. */
export async function repeat<T>(times: number, measure: () => Promise<T>): Promise<T[]> {
  const results: T[] = [];
  while (results.length < times) results.push(await measure());
  return results;
}

export async function millisecondsOf(work: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

/** The proportional set size of the processes in MB, once they have come to rest. */
export async function settledMemory(processIds: () => number[]): Promise<number> {
  await delay(SETTLING_MS);
  const kilobytes = sumOver(processIds(), "smaps_rollup", (text) =>
    Number(/^Pss: +(\d+)/m.exec(text)?.[1]),
  );
  return kilobytes / 1024;
}

/** In per cent of one core. */
export async function processorShare(processIds: number[], seconds: number): Promise<number> {
  const ticks = () =>
    sumOver(processIds, "stat", (text) => {
      const [user, system] = text.slice(text.lastIndexOf(")")).split(" ").slice(12);
      return Number(user) + Number(system);
    });
  const before = ticks();
  await delay(seconds * 1000);
  return (100 * (ticks() - before)) / TICKS_PER_SECOND / seconds;
}

function sumOver(processIds: number[], file: string, read: (text: string) => number): number {
  return processIds.reduce((sum, id) => sum + read(readFileSync(`/proc/${id}/${file}`, "utf8")), 0);
}
