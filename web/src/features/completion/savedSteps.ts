import type { NewCaptureStep } from "@/service/documentService";
import type { CapturedStep } from "@/state/captureStore";
import { describeCaptureEvent, LAST_FALLBACK_TITLE } from "@/steps/describeEvent";
import { normalizeStepEventData } from "@/steps/savedEventData";
import { DASH_TITLE, isPlaceholderTitle, truncateTitle } from "@/steps/stepTitles";

export function toSavedStep(step: CapturedStep, index: number): NewCaptureStep {
  return {
    order: index + 1,
    title: savedStepTitle(step),
    eventData: { ...normalizeStepEventData(step.eventData), [STEP_KEY]: step.id },
    screenshotOriginal: step.screenshotKeys?.original,
    screenshotEdited: step.screenshotKeys?.edited,
    screenshotGeminiDerivative: step.screenshotKeys?.geminiDerivative,
    aiDescription: step.aiDescription,
  };
}

/**
 * Names the captured step that a saved one came from. Its order cannot: a step deleted between two
 * attempts moves every later one up.
 */
const STEP_KEY = "captureEventId";

/** What "Try again" can do with the document that an earlier attempt filled only in part. */
export type DraftFill =
  /** It holds the steps before this position: the others follow them. */
  | { kind: "add"; from: number }
  /** It holds steps of this capture that the list no longer begins with. */
  | { kind: "outdated" }
  /** It holds steps that no attempt of this capture saved. */
  | { kind: "foreign" };

/**
 * The guide is whole and in order only when the document holds a beginning of the list, step by
 * step. The service has no way of taking a step out or moving it, so a document that holds a step
 * deleted since, or holds them in another order, cannot become the guide.
 */
export function planDraftFill(
  held: readonly { order?: number; eventData?: Record<string, unknown> }[],
  steps: readonly CapturedStep[],
  sentIds: ReadonlySet<string>,
): DraftFill {
  const heldIds = [...held]
    .sort((one, other) => Number(one.order) - Number(other.order))
    .map(({ eventData }) => eventData?.[STEP_KEY]);
  if (!heldIds.every((id) => typeof id === "string" && sentIds.has(id))) return { kind: "foreign" };
  const isBeginning = heldIds.every((id, index) => id === steps[index]?.id);
  return isBeginning ? { kind: "add", from: heldIds.length } : { kind: "outdated" };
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
