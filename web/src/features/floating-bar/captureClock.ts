import type { RecordingState } from "@/bridge/records";

const SECOND_MS = 1_000;
const MINUTE_SECONDS = 60;

/** The time that a capture has been recording, without its pauses. */
export type CaptureClock =
  | { phase: "idle" }
  | { phase: "running"; startedAt: number }
  | { phase: "frozen"; seconds: number };

export const IDLE_CLOCK: CaptureClock = { phase: "idle" };

/** One change of state is delivered several times, so a repeat leaves the clock as it is. */
export function advanceClock(
  clock: CaptureClock,
  state: RecordingState,
  now: number,
): CaptureClock {
  if (!state.is_recording) return IDLE_CLOCK;
  const seconds = elapsedSeconds(clock, now);
  if (state.is_paused) return clock.phase === "running" ? { phase: "frozen", seconds } : clock;
  if (clock.phase === "running") return clock;
  return { phase: "running", startedAt: now - seconds * SECOND_MS };
}

export function elapsedSeconds(clock: CaptureClock, now: number): number {
  switch (clock.phase) {
    case "idle":
      return 0;
    case "frozen":
      return clock.seconds;
    case "running":
      return Math.max(0, Math.floor((now - clock.startedAt) / SECOND_MS));
  }
}

/** Calls back whenever the shown second changes. Answers the function that ends this. */
export function onEachSecond(startedAt: number, tick: () => void): () => void {
  let timer: ReturnType<typeof setTimeout>;
  const schedule = () => {
    // A plain interval drifts against the clock, and then shows a second twice or not at all.
    const intoSecond = Math.max(0, Date.now() - startedAt) % SECOND_MS;
    timer = setTimeout(() => {
      tick();
      schedule();
    }, SECOND_MS - intoSecond);
  };
  schedule();
  return () => clearTimeout(timer);
}

export function formatElapsed(seconds: number): string {
  return [Math.floor(seconds / MINUTE_SECONDS), seconds % MINUTE_SECONDS]
    .map((part) => String(part).padStart(2, "0"))
    .join(":");
}
