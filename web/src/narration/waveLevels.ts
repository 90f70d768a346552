import { asList, isFiniteNumber } from "@/support/values";

const WAVE_HISTORY_LENGTH = 32;
/** A bar never vanishes: silence is drawn as a row of dots. */
const RESTING_SCALE = 0.08;

function clampLevel(value: unknown): number | null {
  return isFiniteNumber(value) ? Math.max(0, Math.min(1, value)) : null;
}

export function validateVoiceLevels(value: unknown): number[] | null {
  const levels = asList(value).map(clampLevel);
  if (levels.length === 0 || levels.length > WAVE_HISTORY_LENGTH) return null;
  return levels.every((level) => level !== null) ? levels : null;
}

export function waveBarScale(level: number): number {
  return RESTING_SCALE + (1 - RESTING_SCALE) * (clampLevel(level) ?? 0);
}

export function emptyWaveHistory(): number[] {
  return latestLevels([], WAVE_HISTORY_LENGTH);
}

export function appendWaveLevels(history: readonly number[], levels: readonly number[]): number[] {
  if (levels.length === 0 && history.length !== WAVE_HISTORY_LENGTH) return emptyWaveHistory();
  return latestLevels([...history, ...levels], WAVE_HISTORY_LENGTH);
}

/** The last `count` levels, each within 0..1, with zeros in front where there are too few. */
export function latestLevels(levels: readonly number[], count: number): number[] {
  return Array.from({ length: count }, (_, index) => clampLevel(levels.at(index - count)) ?? 0);
}
