import { asRecord, isRecord } from "@/support/values";
import { firstText, kindOf } from "./eventRecord";
import { isNavigationTitle } from "./stepTitles";

export const MAX_CAPTURE_STEPS = 75;
const STEP_LIMIT_WARNING = MAX_CAPTURE_STEPS - 10;

export const STEP_LIMIT_TEXT_KEYS = {
  warning: "capture.stepLimitWarning",
  limit: "capture.stepLimit",
} as const;

/** The placeholders of the limit's texts. `steps` is the threshold, not the current count. */
export const STEP_LIMIT_TEXT_VALUES = { steps: STEP_LIMIT_WARNING, max: MAX_CAPTURE_STEPS };

const UNCOUNTED_KINDS = ["SCROLL", "NAVIGATION", "NAVIGATE"];
const HIDDEN_KINDS = [...UNCOUNTED_KINDS, "KEYPRESS"];

export function isCountableStep(step: unknown): boolean {
  if (!isRecord(step)) return false;
  const event = asRecord(step.eventData);
  const text = firstText(step.title, event.description, event.text, step.description);
  return !isNavigationTitle(text) && !UNCOUNTED_KINDS.includes(kindOf(step));
}

export function countCountableSteps(steps: readonly unknown[]): number {
  return steps.filter(isCountableStep).length;
}

export function exceedsStepLimit(steps: readonly unknown[], record: unknown): boolean {
  return isCountableStep(record) && countCountableSteps(steps) >= MAX_CAPTURE_STEPS;
}

/** The steps before the first countable one that lies beyond the limit. */
export function capStepsAtLimit<Step>(steps: readonly Step[]): Step[] {
  let countable = 0;
  const firstBeyond = steps.findIndex(
    (step) => isCountableStep(step) && ++countable > MAX_CAPTURE_STEPS,
  );
  return steps.slice(0, firstBeyond === -1 ? steps.length : firstBeyond);
}

/** "warning" from the threshold on, "limit" once no further step is taken. */
export type StepLimitStage = "warning" | "limit";

export function stepLimitStage(countableSteps: number): StepLimitStage | undefined {
  if (countableSteps >= MAX_CAPTURE_STEPS) return "limit";
  return countableSteps >= STEP_LIMIT_WARNING ? "warning" : undefined;
}

export function isVisibleStep(step: unknown): boolean {
  return !isRecord(asRecord(step).eventData) || !HIDDEN_KINDS.includes(kindOf(step));
}

export function countVisibleSteps(steps: readonly unknown[]): number {
  return steps.filter(isVisibleStep).length;
}
