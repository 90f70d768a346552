import { toast } from "sonner";
import { appendAppLog } from "@/bridge/appLog";
import { stopRecording } from "@/bridge/recording";
import { t } from "@/i18n/i18n";
import {
  currentVoiceSessionId,
  endVoiceSession,
  queueVoiceCommit,
  stopVoiceAudio,
} from "@/narration/voiceSession";
import { extractApiErrorMessage, failureStatus } from "@/service/apiError";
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
import {
  createGuide,
  ForeignStepsError,
  findWorkspaceId,
  type GuideDraft,
  saveMissingSteps,
  saveSteps,
} from "./saveGuide";

const NO_STEPS = "No steps captured";
const NOT_FOUND = 404;
const NO_WORKSPACE =
  "No workspace is available. Please sign in and select a workspace, then try again.";

/** The audio still under way, then the commit itself: each may take as long as a request may. */
const CLOSING_WORDS_WAIT_MS = 120_000;
const VOICE_END_WAIT_MS = 5_000;
const LAST_ROW_MS = 400;
const REDIRECT_HINT_MS = 350;

let running = false;
/** The document that an attempt which failed afterwards created; the store's draft names it. */
let draft: GuideDraft | null = null;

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

/**
 * A voice service that has stalled must not keep the guide from being saved. The microphone
 * closes at once: what it has recorded is all that the closing words can hold.
 */
async function finishNarration(): Promise<void> {
  stopVoiceAudio();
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
  const earlier = draftOfThisCapture();
  const workspaceId = earlier?.workspaceId ?? (await findWorkspaceId());
  if (!workspaceId) return offerRetry(NO_WORKSPACE);
  await uploadMissingScreenshots(keptSteps(), workspaceId);

  const steps = keptSteps();
  const guide =
    (earlier && (await fillDraft(earlier, steps))) ?? (await saveNewGuide(steps, workspaceId));
  forgetDraft();
  clearCapture(steps);
  await announce(guide, steps.filter((step) => !step.screenshotKeys).length);
}

async function saveNewGuide(steps: readonly CapturedStep[], workspaceId: string) {
  const { captureMetadata, setDraftId } = captureStore.getState();
  const created = await createGuide(steps, workspaceId, captureMetadata);
  // "Try again" fills this document rather than leave it empty beside a second one.
  draft = created;
  setDraftId(created.guide.id);
  await saveSteps(created, steps);
  return created.guide;
}

/**
 * Completes the document of an earlier attempt; null when the service no longer has it, or when it
 * holds a step that the user has deleted since: then only a new one can hold the guide. One that
 * holds steps of its own is given up on.
 */
async function fillDraft(earlier: GuideDraft, steps: readonly CapturedStep[]) {
  try {
    if (await saveMissingSteps(earlier, steps)) return earlier.guide;
    void appendAppLog(
      `[ui] completion: document ${earlier.guide.id} holds a step deleted since, saving a new guide`,
    );
    forgetDraft();
    return null;
  } catch (error) {
    if (failureStatus(error) === NOT_FOUND) {
      forgetDraft();
      return null;
    }
    // The user is told before "Try again" makes a guide beside it.
    if (error instanceof ForeignStepsError) forgetDraft();
    throw error;
  }
}

/** A new capture or a discard clears the store's draft, and with it the claim on the document. */
function draftOfThisCapture(): GuideDraft | undefined {
  const { draftId } = captureStore.getState();
  return draft && draft.guide.id === draftId ? draft : undefined;
}

function forgetDraft(): void {
  draft = null;
  captureStore.getState().setDraftId(null);
}

/** An upload that ended only while the guide was being saved is part of no guide. */
function clearCapture(savedSteps: readonly CapturedStep[]): void {
  const { capturedSteps, stopCapture, clearSteps } = captureStore.getState();
  const savedKeys = new Set(savedSteps.map((step) => step.screenshotKeys));
  deleteStepScreenshots(capturedSteps.filter((step) => !savedKeys.has(step.screenshotKeys)));
  stopCapture();
  clearSteps();
}

/** A guide that lacks pictures must say so: the user can still take them again. */
async function announce(guide: DocumentRecord, withoutPicture: number): Promise<void> {
  const { setStepStates, close } = completionStore.getState();
  setStepStates({ step2: "done", step3: "active" });
  await delay(LAST_ROW_MS);
  setStepStates({ step3: "done", showRedirectHint: true });
  await delay(REDIRECT_HINT_MS);
  close();
  if (withoutPicture > 0) {
    toast.warning(t("extension:capture.savedWithoutPictures", { count: withoutPicture }));
  } else {
    toast.success("Capture completed");
  }
  dispatchPageEvent("captureCompleted", guide);
}
