/** How far the user has come. It is stored because some permissions need a restart. */

import { readStoredText, writeStoredText } from "@/support/localStore";
import type { OnboardingStep } from "./onboardingSteps";

const STEP_KEY = "quillora.desktop.onboarding.step";
const COMPLETED_KEY = "quillora.desktop.onboarding.completed";
const COMPLETED = "1";

export function readProgress(steps: OnboardingStep[]) {
  return {
    completed: readStoredText(COMPLETED_KEY) === COMPLETED,
    stepIndex: parseStoredStepIndex(readStoredText(STEP_KEY), steps),
  };
}

export function storeStepIndex(stepIndex: number): void {
  writeStoredText(STEP_KEY, String(stepIndex));
}

export function storeCompleted(): void {
  writeStoredText(COMPLETED_KEY, COMPLETED);
  writeStoredText(STEP_KEY, null);
}

function parseStoredStepIndex(text: string | null, steps: OnboardingStep[]): number | null {
  if (text === null || !/^\d+$/.test(text)) return null;
  return Number(text) < steps.length ? Number(text) : null;
}
