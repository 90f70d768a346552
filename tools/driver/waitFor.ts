import { setTimeout as delay } from "node:timers/promises";

/** Generous, because it only ever runs out when something is broken. */
export const PATIENCE_MS = 60_000;
const POLL_INTERVAL_MS = 100;

type NotYet = undefined | false;

/** Answers what the probe finds, once it finds something. A probe that throws is tried again. */
export async function waitFor<Value>(
  subject: string,
  probe: () => Value | NotYet | Promise<Value | NotYet>,
): Promise<Value> {
  const deadline = Date.now() + PATIENCE_MS;
  let cause: unknown;
  while (Date.now() < deadline) {
    const began = Date.now();
    try {
      cause = undefined;
      const value = await probe();
      if (value !== undefined && value !== false) return value;
    } catch (error) {
      cause = error;
    }
    // A costly probe must leave the program time to get to where it is awaited.
    await delay(Math.max(POLL_INTERVAL_MS, Date.now() - began));
  }
  throw new Error(`Gave up waiting for ${subject}`, { cause });
}
