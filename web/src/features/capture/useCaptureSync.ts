import { useEffect, useEffectEvent, useRef, useState } from "react";
import { toast } from "sonner";
import { appendAppLog } from "@/bridge/appLog";
import { captureStore, useCaptureStore } from "@/state/captureStore";
import { useCaptureSessionContext } from "./CaptureSessionProvider";
import { beginCapture } from "./captureLifecycle";
import { StepIntake } from "./stepIntake";
import { useFloatingBarLink } from "./useFloatingBarLink";
import { useNoStaleToasts } from "./useNoStaleToasts";

/** Keeps the capture store in line with the native recording and turns its clicks into steps. */
export function useCaptureSync(): void {
  useFloatingBarLink();
  useRecordingMirror();
  usePauseMirror();
  useStepIntake();
  useErrorToast();
  useNoStaleToasts();
}

/** A recording that ends leaves the store alone: stopped from the tray, it can still be saved. */
function useRecordingMirror(): void {
  const { recording, events } = useCaptureSessionContext();
  const countEvents = useEffectEvent(() => events.length);

  useEffect(() => {
    const { isCapturing, captureType } = captureStore.getState();
    void appendAppLog(
      `[ui] sync recording=${recording} store.isCapturing=${isCapturing} events=${countEvents()}`,
    );
    if (!recording || isCapturing) return;
    void appendAppLog("[ui] sync → store.startCapture (recording true, store idle)");
    beginCapture(captureType ?? undefined);
  }, [recording]);
}

function usePauseMirror(): void {
  const { paused } = useCaptureSessionContext();
  useEffect(() => {
    const { isCapturing, isPaused, pauseCapture, resumeCapture } = captureStore.getState();
    if (!isCapturing || isPaused === paused) return;
    if (paused) pauseCapture();
    else resumeCapture();
  }, [paused]);
}

function useStepIntake(): void {
  const { events, failedShots, releaseScreenshot, isWithdrawn } = useCaptureSessionContext();
  const isCapturing = useCaptureStore((state) => state.isCapturing);
  const [intake] = useState(() => new StepIntake());

  useEffect(() => {
    // A discard from the bar ends the capture a moment before the recording: no steps in between.
    if (!isCapturing) {
      intake.reset();
      return;
    }
    intake.take(events.filter((event) => !isWithdrawn(event.id)));
    intake.finishWithoutScreenshot(failedShots);
    for (const { id, screenshot } of events) {
      if (screenshot) releaseScreenshot(id);
    }
  }, [events, failedShots, isCapturing, intake, releaseScreenshot, isWithdrawn]);
}

/** The session outlives this screen: an error that it held already was shown when it came. */
function useErrorToast(): void {
  const { error } = useCaptureSessionContext();
  const shown = useRef(error);
  useEffect(() => {
    if (error === shown.current) return;
    shown.current = error;
    if (!error) return;
    void appendAppLog(`[ui] sync surface error: ${error}`);
    toast.error(error);
  }, [error]);
}
