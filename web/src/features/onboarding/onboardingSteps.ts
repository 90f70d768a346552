import type { PermissionStatus } from "@/bridge/records";

export type RequiredStep = "accessibility" | "screen_recording";
export type PermissionStep = RequiredStep | "microphone";
export type OnboardingStep = "welcome" | PermissionStep | "done";

export function isWindows(status: PermissionStatus | null): boolean {
  return status?.platform === "windows";
}

export function isMacOs(status: PermissionStatus | null): boolean {
  return status?.platform === "macos";
}

export function permissionStepsFor(platform: string | undefined): PermissionStep[] {
  return platform === "windows"
    ? ["microphone"]
    : ["accessibility", "screen_recording", "microphone"];
}

export function onboardingStepsFor(platform: string | undefined): OnboardingStep[] {
  return ["welcome", ...permissionStepsFor(platform), "done"];
}

export function lastStepIndex(status: PermissionStatus | null): number {
  return onboardingStepsFor(status?.platform).length - 1;
}

export function isRequiredStep(step: OnboardingStep): step is RequiredStep {
  return step === "accessibility" || step === "screen_recording";
}

export function isPermissionStep(step: OnboardingStep): step is PermissionStep {
  return isRequiredStep(step) || step === "microphone";
}

export function isStepGranted(step: OnboardingStep, status: PermissionStatus | null): boolean {
  if (isRequiredStep(step)) return status?.[step] === true;
  return step !== "microphone" || status?.microphone === "granted";
}

function firstMissingRequiredIndex(status: PermissionStatus | null): number {
  return onboardingStepsFor(status?.platform).findIndex(
    (step) => isRequiredStep(step) && !isStepGranted(step, status),
  );
}

export function maxReachableStepIndex(status: PermissionStatus | null): number {
  const missing = firstMissingRequiredIndex(status);
  return missing >= 0 ? missing : lastStepIndex(status);
}

/** A finished onboarding comes back when a required permission is withdrawn. */
export function shouldShowOnboarding(status: PermissionStatus, completed: boolean): boolean {
  if (!isWindows(status) && !isMacOs(status)) return false;
  return !completed || firstMissingRequiredIndex(status) >= 0;
}

export function initialStepIndex(
  status: PermissionStatus,
  completed: boolean,
  stored: number | null,
): number {
  if (completed) return Math.max(0, firstMissingRequiredIndex(status));
  return Math.min(stored ?? 0, maxReachableStepIndex(status));
}
