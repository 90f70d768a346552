import { useEffect, useEffectEvent, useState } from "react";
import { appendAppLog } from "@/bridge/appLog";
import { emit, useShellEvent } from "@/bridge/events";
import {
  getRecordingState,
  pauseRecording,
  resumeRecording,
  stopRecording,
} from "@/bridge/recording";
import type { RecordingState, StepCountMessage } from "@/bridge/records";
import { initUiLanguage } from "@/i18n/uiLanguage";
import { errorText } from "@/support/errorText";
import { asRecord, isFiniteNumber } from "@/support/values";
import {
  advanceClock,
  type CaptureClock,
  elapsedSeconds,
  IDLE_CLOCK,
  onEachSecond,
} from "./captureClock";

const NO_STEPS: StepCountMessage = { count: 0, limited: 0 };

/** The capture as the bar follows it, and the bar's remote control of it. */
export function useBarCapture() {
  const [{ recording, paused }, setFlags] = useState({ recording: true, paused: false });
  const [steps, setSteps] = useState(NO_STEPS);
  const [clock, setClock] = useState(IDLE_CLOCK);
  const elapsed = useElapsedSeconds(clock);

  function resetCounters() {
    setClock(IDLE_CLOCK);
    setSteps(NO_STEPS);
  }

  function applyState(state: RecordingState) {
    const now = Date.now();
    setFlags({ recording: state.is_recording, paused: state.is_paused });
    void appendAppLog(
      `[float] state applied recording=${state.is_recording} paused=${state.is_paused} events=${state.event_count}`,
    );
    setClock((current) => advanceClock(current, state, now));
    if (!state.is_recording) setSteps(NO_STEPS);
  }

  const catchUp = useEffectEvent(() => {
    void appendAppLog("[float] FloatingCaptureBar mounted");
    void initUiLanguage();
    emit("capture-step-count-request").catch((error) =>
      console.error("Failed to request the step count:", error),
    );
    getRecordingState().then(applyState, (error) => {
      console.error("Failed to get recording state:", error);
      void appendAppLog(`[float] get_recording_state failed: ${errorText(error)}`);
    });
  });

  useShellEvent("recording-state-changed", applyState);
  useShellEvent("capture-step-count", (message) =>
    setSteps((current) => readStepCounts(message) ?? current),
  );
  useEffect(() => catchUp(), []);

  async function togglePause() {
    try {
      await (paused ? resumeRecording() : pauseRecording());
    } catch (error) {
      console.error("Failed to toggle pause:", error);
    }
  }

  async function finish(how: "complete" | "discard") {
    void appendAppLog(`[float] ${how} clicked`);
    try {
      // The main page must know what to do with the steps before it sees the recording stop.
      await emit(`capture-${how}-requested`);
      await stopRecording();
      resetCounters();
    } catch (error) {
      console.error(`Failed to ${how} recording:`, error);
    }
  }

  return { recording, paused, steps, elapsed, togglePause, finish };
}

/** No timer exists unless the clock runs: the page stays loaded while the bar is hidden. */
function useElapsedSeconds(clock: CaptureClock): number {
  const [seconds, setSeconds] = useState(0);
  useEffect(() => {
    const update = () => setSeconds(elapsedSeconds(clock, Date.now()));
    update();
    return clock.phase === "running" ? onEachSecond(clock.startedAt, update) : undefined;
  }, [clock]);
  return seconds;
}

function readStepCounts(message: unknown): StepCountMessage | null {
  const { count, limited } = asRecord(message);
  if (!isCount(count)) return null;
  return { count: Math.floor(count), limited: Math.floor(isCount(limited) ? limited : count) };
}

function isCount(value: unknown): value is number {
  return isFiniteNumber(value) && value >= 0;
}
