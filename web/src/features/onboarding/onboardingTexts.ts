import { useTranslation } from "react-i18next";
import { isRequiredStep, type PermissionStep } from "./onboardingSteps";

/** Texts that no table holds yet, and that every language therefore shows in English. */
const UNTRANSLATED: Record<string, string> = {
  "welcome.bodyWindows":
    "Quillora works on Windows without extra setup for screen and click capture. Allow the microphone if you want to narrate your guides.",
  "rail.privacyWindows":
    "Quillora only looks at your screen while you are capturing a guide. You can change microphone access any time in Windows Settings.",
  "visual.pathWindows": "Settings › Privacy & security",
  openWindowsSettings: "Open Windows Settings",
  settingsHintWindows:
    "In Windows Settings, turn on Microphone access and Let desktop apps access your microphone. This screen updates by itself.",
  "microphone.blockedWindows":
    "Microphone is blocked. Turn on microphone access for desktop apps in Windows Settings.",
  "microphone.unavailable": "No microphone found. Connect one, or skip for now.",
  "done.screenCapture": "Screen capture",
  "done.clickCapture": "Click capture",
  "done.ready": "Ready",
};

/** The lookup for the keys below "onboarding.". */
export function useOnboardingText() {
  const { t } = useTranslation("extension", { keyPrefix: "onboarding" });
  return (key: string, values?: Record<string, number>): string =>
    t(key, { ...values, defaultValue: UNTRANSLATED[key] });
}

export function stepKey(
  step: PermissionStep | "done",
  name: "title" | "headline" | "why" | "allow" | "restartHint",
): string {
  return `${step === "screen_recording" ? "screenRecording" : step}.${name}`;
}

export function needKey(step: PermissionStep): "required" | "optional" {
  return isRequiredStep(step) ? "required" : "optional";
}
