import type { NewCaptureStep } from "@/service/documentService";
import type { CapturedStep } from "@/state/captureStore";
import { describeCaptureEvent, LAST_FALLBACK_TITLE } from "@/steps/describeEvent";
import { normalizeStepEventData } from "@/steps/savedEventData";
import { DASH_TITLE, isPlaceholderTitle, truncateTitle } from "@/steps/stepTitles";

export function toSavedStep(step: CapturedStep, index: number): NewCaptureStep {
  return {
    order: index + 1,
    title: savedStepTitle(step),
    eventData: normalizeStepEventData(step.eventData),
    screenshotOriginal: step.screenshotKeys?.original,
    screenshotEdited: step.screenshotKeys?.edited,
    screenshotGeminiDerivative: step.screenshotKeys?.geminiDerivative,
    aiDescription: step.aiDescription,
  };
}

/**
 * The steps that a document holding `held` still lacks, or null when it holds any but the first of
 * them: the guide is whole and in order only when the earlier saves kept a beginning of it.
 */
export function missingSteps(
  held: readonly { order?: number }[],
  steps: readonly NewCaptureStep[],
): NewCaptureStep[] | null {
  const orders = held.map(({ order }) => Number(order)).sort((one, other) => one - other);
  const isBeginning = orders.every((order, index) => order === steps[index]?.order);
  return isBeginning ? steps.slice(held.length) : null;
}

/** A dash may head a step that has a description; no other placeholder belongs in a guide. */
function savedStepTitle({ title, aiDescription, eventData }: CapturedStep): string {
  const usable = title.trim() === DASH_TITLE ? aiDescription?.trim() : !isPlaceholderTitle(title);
  return truncateTitle(usable ? title : describeCaptureEvent(eventData)) || LAST_FALLBACK_TITLE;
}

/** The titles that say something, for the service to name the guide by. */
export function collectStepTitles(steps: readonly CapturedStep[]): string[] {
  return steps
    .map(({ aiTitle = "", title }) => (isPlaceholderTitle(aiTitle) ? title : aiTitle).trim())
    .filter((title) => !isPlaceholderTitle(title));
}
