import { appendAppLog } from "@/bridge/appLog";
import { getCurrentUser } from "@/service/currentUser";
import { previewAiDescription } from "@/service/stepPreview";
import { authStore } from "@/state/authStore";
import { type CapturedStep, captureStore, findStep } from "@/state/captureStore";
import { uploadStepScreenshot } from "@/state/stepUpload";
import { positionOf, viewportOf } from "@/steps/clickPoint";
import { fallbackStepDescription, fallbackStepTitle } from "@/steps/describeEvent";
import { selectPreviousStepContext } from "@/steps/previousSteps";
import { cutText } from "@/support/cutText";
import { errorText } from "@/support/errorText";
import { waitForNarration } from "./stepNarration";

const LOGGED_TITLE_LENGTH = 50;

type AiDescription = Awaited<ReturnType<typeof previewAiDescription>>;

let enrichmentChain = Promise.resolve();

/**
 * Steps are enriched one at a time, so each is described knowing the titles before it. A waiting
 * job holds nothing but the id: the screenshot of a deleted step is free at once.
 */
export function enqueueEnrichment(id: string): void {
  enrichmentChain = enrichmentChain.then(() => enrichStep(id));
}

/** Never fails, and never leaves the step in the uploading state. */
async function enrichStep(id: string): Promise<void> {
  if (!findStep(id)) {
    void appendAppLog(`[ui] enrich skipped id=${id}: step no longer in capture`);
    return;
  }
  try {
    const narration = waitForNarration(id);
    const workspaceId = await uploadToWorkspace(id).finally(() => narration);
    if (workspaceId) {
      await describeStep(id, workspaceId);
    } else {
      void appendAppLog(`[ui] enrich skipped id=${id}: no workspaceId (token/me?)`);
      finishStep(id);
    }
  } catch (error) {
    void appendAppLog(`[ui] enrich failed id=${id}: ${errorText(error)}`);
    finishStep(id);
  }
}

/** Answers the workspace that received the screenshot, or nothing when there is none. */
async function uploadToWorkspace(id: string): Promise<string | undefined> {
  const workspaceId = await resolveWorkspaceId();
  if (workspaceId) await uploadStepScreenshot(id, workspaceId);
  return workspaceId;
}

async function resolveWorkspaceId(): Promise<string | undefined> {
  const known = authStore.getState().user?.activeWorkspaceId;
  if (known) return known;
  const activeWorkspaceId = (await getCurrentUser())?.activeWorkspaceId;
  const { user, login } = authStore.getState();
  if (activeWorkspaceId && user) login({ ...user, activeWorkspaceId });
  return activeWorkspaceId;
}

async function describeStep(id: string, workspaceId: string): Promise<void> {
  const step = findStep(id);
  if (!step) {
    void appendAppLog(`[ui] enrich id=${id}: step gone after upload, deleted its screenshots`);
    return;
  }
  logClick(step);
  const ai = step.voiceNarrated ? undefined : await askForDescription(step, workspaceId);
  finishStep(id, ai);
  logOutcome(id, ai);
}

async function askForDescription(step: CapturedStep, workspaceId: string): Promise<AiDescription> {
  const derivative = step.screenshotKeys?.geminiDerivative;
  if (!derivative) {
    void appendAppLog(`[ui] enrich id=${step.id}: no geminiDerivative from upload`);
    return undefined;
  }
  const previous = selectPreviousStepContext(captureStore.getState().capturedSteps, step.id);
  return previewAiDescription(derivative, workspaceId, step.eventData, previous);
}

/** A narration always wins, also one that arrived while the service was still thinking. */
function finishStep(id: string, ai?: AiDescription): void {
  const step = findStep(id);
  if (!step) return;
  const texts = step.voiceNarrated ? {} : describedTexts(step, ai);
  captureStore.getState().updateStep(id, { ...texts, screenshotUploading: false });
}

function describedTexts(step: CapturedStep, ai: AiDescription): Partial<CapturedStep> {
  return {
    title: ai?.title.trim() || fallbackStepTitle(step.eventData) || step.title,
    aiTitle: ai?.title || undefined,
    aiDescription: fallbackStepDescription(step.eventData, ai?.description),
  };
}

function logClick({ id, eventData, screenshotKeys }: CapturedStep): void {
  const position = positionOf(eventData);
  const viewport = viewportOf(eventData);
  if (position && viewport) {
    void appendAppLog(
      `[ui] enrich id=${id} click=(${position.x},${position.y})` +
        ` viewport=${viewport.width}x${viewport.height}`,
    );
  }
  const { clickInCropX, clickInCropY } = screenshotKeys ?? {};
  if (clickInCropX !== undefined && clickInCropY !== undefined) {
    void appendAppLog(`[ui] enrich id=${id} clickInCrop=(${clickInCropX},${clickInCropY})`);
  }
}

function logOutcome(id: string, ai: AiDescription): void {
  const step = findStep(id);
  if (!step) return;
  const aiTitle = ai?.title.trim();
  const title = cutText(aiTitle || fallbackStepTitle(step.eventData) || "", LOGGED_TITLE_LENGTH);
  const outcome = step.voiceNarrated
    ? "voice=narrated"
    : `ai=${aiTitle ? "yes" : "no"} title="${title}"`;
  void appendAppLog(`[ui] enrich done id=${id} ${outcome}`);
}
