import { toast } from "sonner";
import { stopRecording } from "@/bridge/recording";
import { currentVoiceSessionId, endVoiceSession, queueVoiceCommit } from "@/narration/voiceSession";
import { extractApiErrorMessage } from "@/service/apiError";
import type { DocumentRecord } from "@/service/documentRecord";
import {
  applyVoiceCommit,
  type CapturedStep,
  captureStore,
  deleteStepScreenshots,
} from "@/state/captureStore";
import { capStepsAtLimit } from "@/steps/stepLimit";
import { dispatchPageEvent } from "@/support/pageEvents";
import { delay, settlesWithin } from "@/support/waiting";
import { completionStore } from "./completionStore";
import { uploadMissingScreenshots, waitForUploads } from "./outstandingUploads";
import { findWorkspaceId, saveGuide } from "./saveGuide";

const NO_STEPS = "No steps captured";
const NO_WORKSPACE =
  "No workspace is available. Please sign in and select a workspace, then try again.";

/** The audio still under way, then the commit itself: each may take as long as a request may. */
const CLOSING_WORDS_WAIT_MS = 120_000;
const VOICE_END_WAIT_MS = 5_000;
const LAST_ROW_MS = 400;
const REDIRECT_HINT_MS = 350;

let running = false;

/**
 * Turns the capture into a guide. Until that has succeeded nothing is cleared or deleted, so
 * "Try again" starts from all that was captured. It belongs to no component: the overlay can
 * retry whichever view is shown.
 */
export async function completeCapture(): Promise<void> {
  if (running) return;
  running = true;
  try {
    completionStore.getState().open("document");
    await finishNarration();
    await stopRecording();
    await waitForUploads();
    await saveCapture();
  } catch (error) {
    console.error("Failed to complete capture:", error);
    offerRetry(extractApiErrorMessage(error));
  } finally {
    running = false;
  }
}

function offerRetry(message: string): void {
  completionStore.getState().setError(message, completeCapture);
}

function keptSteps(): CapturedStep[] {
  return capStepsAtLimit(captureStore.getState().capturedSteps);
}

/** A voice service that has stalled must not keep the guide from being saved. */
async function finishNarration(): Promise<void> {
  if (currentVoiceSessionId() && captureStore.getState().capturedSteps.length > 0) {
    await settlesWithin(CLOSING_WORDS_WAIT_MS, commitClosingWords());
  }
  await settlesWithin(VOICE_END_WAIT_MS, endVoiceSession());
}

/** What was said after the last click belongs to the last step. */
async function commitClosingWords(): Promise<void> {
  const result = await queueVoiceCommit("complete");
  if (result) applyVoiceCommit({ ...result, target: "last" });
}

async function saveCapture(): Promise<void> {
  if (keptSteps().length === 0) return offerRetry(NO_STEPS);
  const workspaceId = await findWorkspaceId();
  if (!workspaceId) return offerRetry(NO_WORKSPACE);
  await uploadMissingScreenshots(keptSteps(), workspaceId);

  const steps = keptSteps();
  const guide = await saveGuide(steps, workspaceId, captureStore.getState().captureMetadata);
  clearCapture(steps);
  await announce(guide);
}

/** An upload that ended only while the guide was being saved is part of no guide. */
function clearCapture(savedSteps: readonly CapturedStep[]): void {
  const { capturedSteps, stopCapture, clearSteps } = captureStore.getState();
  const savedKeys = new Set(savedSteps.map((step) => step.screenshotKeys));
  deleteStepScreenshots(capturedSteps.filter((step) => !savedKeys.has(step.screenshotKeys)));
  stopCapture();
  clearSteps();
}

async function announce(guide: DocumentRecord): Promise<void> {
  const { setStepStates, close } = completionStore.getState();
  setStepStates({ step2: "done", step3: "active" });
  await delay(LAST_ROW_MS);
  setStepStates({ step3: "done", showRedirectHint: true });
  await delay(REDIRECT_HINT_MS);
  close();
  toast.success("Capture completed");
  dispatchPageEvent("captureCompleted", guide);
}
