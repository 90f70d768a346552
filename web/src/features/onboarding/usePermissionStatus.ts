import { useCallback, useEffect, useState } from "react";
import { invoke } from "@/bridge/commands";
import type { PermissionStatus } from "@/bridge/records";
import { isMicrophoneBlocked } from "@/narration/microphonePermission";
import { errorText } from "@/support/errorText";
import { isMacOs, type PermissionStep } from "./onboardingSteps";
import { logFailure, openPrivacySettings, restartApp } from "./permissionCommands";

const SCREEN_RECORDING_ERROR = "SCREEN_RECORDING_PERMISSION_REQUIRED";

/** Only macOS refuses a capture for this reason, so the refusal says this much. */
const STATUS_AFTER_REFUSAL: PermissionStatus = {
  platform: "macos",
  screen_recording: false,
  accessibility: true,
  microphone: "unknown",
};

export function isScreenRecordingPermissionError(error: unknown): boolean {
  return errorText(error).includes(SCREEN_RECORDING_ERROR);
}

/** Watches for a permission that is withdrawn after onboarding. */
export function usePermissionStatus() {
  const [status, setStatus] = useState<PermissionStatus | null>(null);
  const [screenRecordingMissing, setScreenRecordingMissing] = useState(false);

  const refresh = useCallback(async () => {
    const answer = await invoke("get_permission_status").catch(
      logFailure("permissions", "status check"),
    );
    if (!answer) return null;
    setStatus(answer);
    if (isMacOs(answer) && answer.screen_recording) setScreenRecordingMissing(false);
    return answer;
  }, []);

  useEffect(() => {
    void refresh();
    window.addEventListener("focus", refresh);
    return () => window.removeEventListener("focus", refresh);
  }, [refresh]);

  return {
    status,
    showCard: shouldShowPermissionCard(status, screenRecordingMissing),
    refresh,
    openSettings: (pane: PermissionStep) => openPrivacySettings("permissions", pane),
    restart: () => restartApp("permissions"),
    markScreenRecordingMissing() {
      setScreenRecordingMissing(true);
      setStatus((known) => known ?? STATUS_AFTER_REFUSAL);
    },
  };
}

function shouldShowPermissionCard(status: PermissionStatus | null, marked: boolean): boolean {
  if (marked) return true;
  return isMacOs(status) && (!status?.screen_recording || isMicrophoneBlocked(status.microphone));
}
