import { toast } from "sonner";
import { pauseRecording, resumeRecording, stopRecording } from "@/bridge/recording";
import { t } from "@/i18n/i18n";
import { endVoiceSessionBounded } from "@/narration/voiceSession";
import { captureStore } from "@/state/captureStore";
import { errorText } from "@/support/errorText";
import { dropCapture } from "./captureLifecycle";

/** The screen changes at once, and changes back when the recording does not follow. */
export async function togglePause(): Promise<void> {
  const { isPaused, pauseCapture, resumeCapture } = captureStore.getState();
  const toggle = isPaused
    ? { show: resumeCapture, command: resumeRecording, undo: pauseCapture, done: "resumed" }
    : { show: pauseCapture, command: pauseRecording, undo: resumeCapture, done: "paused" };

  toggle.show();
  try {
    await toggle.command();
    toast.success(t(`extension:capture.${toggle.done}`));
  } catch (error) {
    toggle.undo();
    toast.error(errorText(error));
  }
}

/** A recording that cannot be stopped keeps its steps. */
export async function discardCapture(): Promise<void> {
  const voiceEnded = endVoiceSessionBounded();
  try {
    await stopRecording();
  } catch (error) {
    toast.error(errorText(error));
    return;
  }
  dropCapture();
  await voiceEnded;
  toast.success(t("extension:capture.discarded"));
}
