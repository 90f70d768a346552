import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { appendAppLog } from "@/bridge/appLog";
import { authStore } from "@/state/authStore";
import { captureStore } from "@/state/captureStore";
import { errorText } from "@/support/errorText";
import { useCaptureSessionContext } from "./CaptureSessionProvider";
import { beginCapture } from "./captureLifecycle";
import { clickHookProblemOf } from "./clickHookProblem";

const STARTED_TOAST_MS = 4_000;

interface ScreenRecordingPermission {
  isRefusal(error: unknown): boolean;
  markMissing(): void;
}

export function useStartCapture(permission: ScreenRecordingPermission) {
  const { t } = useTranslation("extension");
  const { start, ready, recording } = useCaptureSessionContext();

  return async function handleStartCapture(type: string): Promise<void> {
    void appendAppLog(
      `[ui] Start Capture clicked type=${type} ready=${ready} recording=${recording}` +
        ` canCreate=${authStore.getState().canCreateDocuments}`,
    );
    const preparing = toast.loading("Preparing capture...");
    try {
      await start();
      beginCapture(type);
      const { isCapturing } = captureStore.getState();
      void appendAppLog(`[ui] Start Capture success store.isCapturing=${isCapturing}`);
      toast.dismiss(preparing);
      announceStart(t("capture.started"));
    } catch (error) {
      console.error("Failed to start capture:", error);
      toast.dismiss(preparing);
      reportStartFailure(error, permission);
    }
  };
}

/**
 * A toast's own time stands still while the window is hidden, as it is from now on. Left to
 * itself, this one would announce the start when the capture ends.
 */
function announceStart(text: string): void {
  const started = toast.success(text);
  setTimeout(() => toast.dismiss(started), STARTED_TOAST_MS);
}

function reportStartFailure(error: unknown, permission: ScreenRecordingPermission): void {
  if (permission.isRefusal(error)) {
    permission.markMissing();
    void appendAppLog("[ui] Start Capture refused: Screen Recording permission missing");
    return;
  }
  const message = errorText(error ?? "") || "Failed to start capture";
  void appendAppLog(`[ui] Start Capture failed: ${message}`);
  if (!clickHookProblemOf(message)) toast.error(message);
}
