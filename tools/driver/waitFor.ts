import { setTimeout as delay } from "node:timers/promises";

/** Generous, because it only ever runs out when something is broken. */
export const PATIENCE_MS = 45_000;
const POLL_INTERVAL_MS = 50;

type NotYet = undefined | false;

/** Answers what the probe finds, once it finds something. A probe that throws is tried again. */
export async function waitFor<Value>(
  subject: string,
  probe: () => Value | NotYet | Promise<Value | NotYet>,
): Promise<Value> {
  const deadline = Date.now() + PATIENCE_MS;
  let cause: unknown;
  while (Date.now() < deadline) {
    try {
      cause = undefined;
      const value = await probe();
      if (value !== undefined && value !== false) return value;
    } catch (error) {
      cause = error;
    }
    await delay(POLL_INTERVAL_MS);
  }
  throw new Error(`Gave up waiting for ${subject}`, { cause });
}
