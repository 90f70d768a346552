import { readStoredJson, writeStoredText } from "@/support/localStore";
import { asRecord, isFiniteNumber } from "@/support/values";

const SNOOZE_KEY = "quillora.desktop.updateSnooze";
const SNOOZE_MS = 24 * 60 * 60 * 1000;

export interface UpdateSnooze {
  version: string;
  until: number;
}

export function readUpdateSnooze(): UpdateSnooze | null {
  const { version, until } = asRecord(readStoredJson(SNOOZE_KEY));
  return typeof version === "string" && isFiniteNumber(until) ? { version, until } : null;
}

export function snoozeUpdate(version: string, now: number): UpdateSnooze {
  const snooze = { version, until: now + SNOOZE_MS };
  writeStoredText(SNOOZE_KEY, JSON.stringify(snooze));
  return snooze;
}

/** A snooze covers one version only, so that a newer one is offered at once. */
function isUpdateSnoozed(version: string, snooze: UpdateSnooze | null, now: number): boolean {
  return snooze?.version === version && now < snooze.until;
}

export function shouldPromptUpdate(situation: {
  version: string | null;
  recording: boolean;
  snooze: UpdateSnooze | null;
  now: number;
}): boolean {
  const { version, recording, snooze, now } = situation;
  return version !== null && !recording && !isUpdateSnoozed(version, snooze, now);
}
