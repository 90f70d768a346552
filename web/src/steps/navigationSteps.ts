import { type EventRecord, firstText, kindOf } from "./eventRecord";
import { isNavigationTitle } from "./stepTitles";

/** A saved step, as far as telling navigation from work goes. */
interface SavedStep {
  title?: string;
  instruction?: string;
  eventData?: EventRecord;
}

const NAVIGATION_KINDS = ["NAVIGATION", "NAVIGATE"];

function hasNavigationKind(step: SavedStep): boolean {
  return NAVIGATION_KINDS.includes(kindOf(step.eventData));
}

/** Goes by the recorded event alone: a click stays, whatever its title says. */
export function withoutNavigationSteps<Step extends SavedStep>(steps: readonly Step[]): Step[] {
  return steps.filter((step) => !hasNavigationKind(step));
}

function isNavigationStep(step: SavedStep): boolean {
  return hasNavigationKind(step) || isNavigationTitle(firstText(step.title, step.instruction));
}

export function countNonNavigationSteps(steps: readonly SavedStep[]): number {
  return steps.filter((step) => !isNavigationStep(step)).length;
}

/** Lists carry a document's steps, only their number, or a separate count. */
export function documentStepCount(document: {
  steps?: readonly SavedStep[] | number;
  stepCount?: number;
}): number {
  const { steps, stepCount } = document;
  const stated = stepCount !== undefined && stepCount >= 0 ? stepCount : undefined;
  if (typeof steps === "object") {
    return Math.min(countNonNavigationSteps(steps), stated ?? Number.POSITIVE_INFINITY);
  }
  return stated ?? steps ?? 0;
}
