import { useEffect, useState } from "react";
import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { useShellEvent } from "@/bridge/events";
import {
  getRecordingState,
  pauseRecording,
  resumeRecording,
  stopRecording,
} from "@/bridge/recording";
import type { CaptureEvent, CaptureFailure, RecordingState } from "@/bridge/records";
import { captureStore } from "@/state/captureStore";
import { readFloatingBarPreference } from "@/state/floatingBarPreference";
import { errorText } from "@/support/errorText";
import { type ClickHookProblem, clickHookProblemOf } from "./clickHookProblem";
import { withdrawStepNarration } from "./stepNarration";

interface SessionState {
  /** One record for each click, in the order of first arrival. */
  events: CaptureEvent[];
  recording: boolean;
  paused: boolean;
  error: string | null;
  /** The clicks whose screenshot could not be taken: their steps will get none. */
  failedShots: readonly string[];
  /** Why the last start, or the capture under way, could hear no click. */
  hookProblem: ClickHookProblem | null;
  ready: boolean;
}

type ChangeSession = (change: (state: SessionState) => Partial<SessionState>) => void;

const INITIAL_STATE: SessionState = {
  events: [],
  recording: false,
  paused: false,
  error: null,
  failedShots: [],
  hookProblem: null,
  ready: false,
};

/** The page's end of the native recording: its state, its click records and its commands. */
export function useCaptureSession() {
  const [state, setState] = useState(INITIAL_STATE);
  const [session] = useState(() =>
    createSession((change) => setState((current) => ({ ...current, ...change(current) }))),
  );

  useEffect(() => {
    void session.initialize();
    void session.readRecordingState();
    return () => void appendAppLog("[ui] useCaptureSession unmount (unlisten only)");
  }, [session]);

  useShellEvent("capture-event", session.onCaptureEvent);
  useShellEvent("capture-error", session.onCaptureError);
  useShellEvent("recording-state-changed", session.onRecordingState);
  useShellEvent("input-hook-failed", session.onInputHookFailed);
  useShellEvent("capture-event-withdrawn", session.onCaptureEventWithdrawn);

  return { ...state, ...session.operations, isWithdrawn: session.isWithdrawn };
}

function createSession(change: ChangeSession) {
  /** Their screenshots may still come. */
  const withdrawn = new Set<string>();

  return {
    operations: createOperations(change),

    /**
     * A withdrawal may come between a render that holds the click and the effect that makes a
     * step of it, which must then make none.
     */
    isWithdrawn: (id: string) => withdrawn.has(id),

    async initialize() {
      void appendAppLog("[ui] useCaptureSession mount → initialize_capture");
      try {
        await invoke("initialize_capture");
        change(() => ({ ready: true }));
        void appendAppLog("[ui] initialize_capture ok");
      } catch (error) {
        change(() => ({ error: errorText(error) }));
        void appendAppLog(`[ui] initialize_capture failed: ${errorText(error)}`);
      }
    },

    async readRecordingState() {
      try {
        const answer = await getRecordingState();
        change(() => flagsOf(answer));
        void appendAppLog(`[ui] get_recording_state ${describeState(answer)}`);
      } catch (error) {
        void appendAppLog(`[ui] get_recording_state failed: ${errorText(error)}`);
      }
    },

    onCaptureEvent(event: CaptureEvent) {
      if (withdrawn.has(event.id)) return;
      void appendAppLog(
        `[ui] capture-event received id=${event.id} kind=${event.kind}` +
          ` hasShot=${Boolean(event.screenshot)} desc=${event.description ?? ""}`,
      );
      change(({ events }) => ({ events: mergeEvent(events, event), error: null }));
    },

    onCaptureError(failure: string | CaptureFailure) {
      const { message, id } = typeof failure === "string" ? { message: failure } : failure;
      void appendAppLog(`[ui] capture-error: ${message}`);
      change(({ failedShots }) => ({
        error: message,
        failedShots: id ? [...failedShots, id] : failedShots,
      }));
    },

    /** A click on the tray is no step, like one on the floating bar. */
    onCaptureEventWithdrawn(id: string) {
      void appendAppLog(`[ui] capture-event withdrawn id=${id}`);
      withdrawn.add(id);
      change(({ events }) => ({ events: events.filter((event) => event.id !== id) }));
      const { capturedSteps, removeStep } = captureStore.getState();
      if (!capturedSteps.some((step) => step.id === id)) return;
      withdrawStepNarration(id);
      removeStep(id);
    },

    onInputHookFailed(reason: string) {
      void appendAppLog(`[ui] input-hook-failed: ${reason}`);
      change(() => ({ hookProblem: clickHookProblemOf(reason) ?? "unavailable" }));
    },

    onRecordingState(state: RecordingState) {
      void appendAppLog(`[ui] recording-state-changed ${describeState(state)}`);
      change(() => flagsOf(state));
    },
  };
}

function createOperations(change: ChangeSession) {
  async function start() {
    change(() => ({ error: null, events: [], failedShots: [] }));
    const showFloatingBar = readFloatingBarPreference();
    void appendAppLog(
      `[ui] session.start → invoke start_recording showFloatingBar=${showFloatingBar}`,
    );
    try {
      const flags = flagsOf(await invoke("start_recording", { showFloatingBar }));
      change(() => ({ ...flags, hookProblem: null }));
      void appendAppLog(
        `[ui] session.start ok recording=${flags.recording} paused=${flags.paused}`,
      );
    } catch (error) {
      // The notice explains a deaf hook in the user's language; a toast would repeat it in English.
      const hookProblem = clickHookProblemOf(errorText(error));
      change(() => (hookProblem ? { hookProblem } : { error: errorText(error) }));
      void appendAppLog(`[ui] session.start failed: ${errorText(error)}`);
      throw error;
    }
  }

  async function stop() {
    void appendAppLog("[ui] session.stop → invoke stop_recording");
    const answer = await stopRecording();
    change(() => flagsOf(answer));
  }

  async function pause() {
    void appendAppLog("[ui] session.pause");
    const answer = await pauseRecording();
    change(() => ({ paused: answer.is_paused }));
  }

  async function resume() {
    void appendAppLog("[ui] session.resume");
    const answer = await resumeRecording();
    change(() => ({ paused: answer.is_paused }));
  }

  async function discard() {
    await stop();
    change(() => ({ events: [], failedShots: [] }));
    void appendAppLog("[ui] session.discard cleared events");
  }

  function deleteStep(position: number) {
    change(({ events }) => ({ events: events.filter((_, index) => index !== position) }));
  }

  /** Lets go of a record's screenshot, which belongs to its step now or is not wanted. */
  function releaseScreenshot(id: string) {
    change(({ events }) => ({
      events: events.map((event) =>
        event.id === id ? { ...event, screenshot: undefined } : event,
      ),
    }));
  }

  return { start, stop, pause, resume, discard, deleteStep, releaseScreenshot };
}

/** A click arrives twice under one id: at once, and again with its screenshot. */
function mergeEvent(events: CaptureEvent[], event: CaptureEvent): CaptureEvent[] {
  if (!events.some(({ id }) => id === event.id)) return [...events, event];
  return events.map((known) => (known.id === event.id ? { ...known, ...event } : known));
}

function flagsOf(state: RecordingState) {
  return { recording: state.is_recording, paused: state.is_paused };
}

function describeState(state: RecordingState): string {
  return `recording=${state.is_recording} paused=${state.is_paused} events=${state.event_count}`;
}
