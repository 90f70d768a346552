import { abandonVoiceSession } from "@/narration/voiceSession";
import { captureStore, DESKTOP_TAB_ID, deleteStepScreenshots } from "@/state/captureStore";
import { forgetStepNarrations } from "./stepNarration";

/**
 * The start command's answer and the recording's own event both announce a capture, in either
 * order. The second of them must not empty what the first has begun.
 */
export function beginCapture(type?: string): void {
  const { isCapturing, startCapture } = captureStore.getState();
  if (isCapturing) return;
  void abandonVoiceSession();
  forgetStepNarrations();
  startCapture(DESKTOP_TAB_ID, type);
}

/** Ends the capture without saving it, and deletes what it has uploaded. */
export function dropCapture(): void {
  const { capturedSteps, stopCapture, clearSteps } = captureStore.getState();
  stopCapture();
  deleteStepScreenshots(capturedSteps);
  clearSteps();
}
