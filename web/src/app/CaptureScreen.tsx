import { useCaptureSessionContext } from "@/features/capture/CaptureSessionProvider";
import { ClickHookNotice } from "@/features/capture/ClickHookNotice";
import { LiveCapture } from "@/features/capture/LiveCapture";
import { useCaptureSync } from "@/features/capture/useCaptureSync";
import { useStartCapture } from "@/features/capture/useStartCapture";
import { useCaptureCompletion } from "@/features/completion/useCaptureCompletion";
import {
  isScreenRecordingPermissionError,
  usePermissionStatus,
} from "@/features/onboarding/usePermissionStatus";
import { StartScreen } from "@/features/start/StartScreen";
import { useRecentGuides } from "@/features/start/useRecentGuides";
import { AppVersionLine } from "@/features/updates/AppVersionLine";
import { UpdateBanner } from "@/features/updates/UpdateBanner";
import { useUpdateController } from "@/features/updates/updateController";
import { MicrophoneNotice } from "@/features/voice/MicrophoneNotice";
import { useVoiceNarration } from "@/features/voice/useVoiceNarration";
import { VoiceLine } from "@/features/voice/VoiceLine";
import { DOCUMENT_CAPTURE, useCaptureStore } from "@/state/captureStore";

interface CaptureScreenProps {
  onOpenAllDocuments?: () => void;
  onOpenDocument?: (id: string) => void;
  onOpenExtensionSettings?: () => void;
  onOpenChat?: () => void;
}

/** The Capture tab: the start screen, or the steps of the capture that is under way. */
export function CaptureScreen({ onOpenExtensionSettings, ...navigation }: CaptureScreenProps) {
  useCaptureSync();
  useVoiceNarration(useCaptureSessionContext().recording);
  useCaptureCompletion();
  const isCapturing = useCaptureStore((state) => state.isCapturing);
  const recentGuides = useRecentGuides(isCapturing);
  const update = useUpdateController();
  const permissions = usePermissionStatus();
  const handleStartCapture = useStartCapture({
    isRefusal: isScreenRecordingPermissionError,
    markMissing: permissions.markScreenRecordingMissing,
  });

  return (
    <div data-testid="shell-capture" className="h-full min-h-0">
      {isCapturing ? (
        <LiveCapture microphoneNotice={<MicrophoneNotice />} voiceLine={<VoiceLine />} />
      ) : (
        <StartScreen
          {...navigation}
          {...recentGuides}
          updateBanner={update?.available && <UpdateBanner controller={update} />}
          captureNotice={<ClickHookNotice />}
          versionLine={<AppVersionLine />}
          permissionStatus={permissions.status}
          showPermissionCard={permissions.showCard}
          onOpenPrivacySettings={permissions.openSettings}
          onRestartApp={permissions.restart}
          onOpenSettings={onOpenExtensionSettings}
          onStartCapture={() => handleStartCapture(DOCUMENT_CAPTURE)}
        />
      )}
    </div>
  );
}
