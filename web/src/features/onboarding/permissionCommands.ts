import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import type { PermissionStatus } from "@/bridge/records";
import { queryMicrophonePermission, stopTracks } from "@/narration/microphonePermission";
import { errorText } from "@/support/errorText";
import { asRecord } from "@/support/values";
import { isWindows, type PermissionStep } from "./onboardingSteps";

type LogArea = "onboarding" | "permissions";

/** A handler for a rejection, which writes it to the application log and answers null. */
export function logFailure(area: LogArea, action: string): (error: unknown) => null {
  return (error) => {
    void appendAppLog(`[${area}] ${action} failed: ${errorText(error)}`);
    return null;
  };
}

/** Answers whether the settings page opened. */
export async function openPrivacySettings(area: LogArea, pane: PermissionStep): Promise<boolean> {
  try {
    await invoke("open_privacy_settings", { pane });
    return true;
  } catch (error) {
    logFailure(area, "open settings")(error);
    return false;
  }
}

export async function restartApp(area: LogArea): Promise<void> {
  await invoke("restart_app").catch(logFailure(area, "restart"));
}

/** On Windows the microphone needs two consents: the system's and the web view's own. */
export async function readOnboardingPermissionStatus(): Promise<PermissionStatus> {
  const status = await invoke("get_permission_status");
  if (!isWindows(status)) return status;
  const microphone = mergeMicrophoneStatus(status.microphone, await queryMicrophonePermission());
  return { ...status, microphone };
}

function mergeMicrophoneStatus(native: string, web: PermissionState | null): string {
  if (native === "denied" || web === "denied") return "denied";
  return native === "granted" && web === "granted" ? "granted" : "not_determined";
}

/** Opens the microphone for an instant, which is the only way to make the web view ask. */
export async function probeMicrophone(): Promise<"granted" | "denied" | "unavailable"> {
  try {
    stopTracks(await navigator.mediaDevices.getUserMedia({ audio: true }));
    return "granted";
  } catch (error) {
    logFailure("onboarding", "getUserMedia")(error);
    const { name } = asRecord(error);
    return name === "NotFoundError" || name === "OverconstrainedError" ? "unavailable" : "denied";
  }
}
