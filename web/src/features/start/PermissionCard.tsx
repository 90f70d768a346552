import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { PermissionStatus } from "@/bridge/records";
import { isMicrophoneBlocked } from "@/narration/microphonePermission";
import { Button } from "@/ui/Button";

export type PrivacyPane = "screen_recording" | "microphone";

interface PermissionCardProps {
  status?: PermissionStatus | null;
  screenRecordingMissing: boolean;
  onOpenSettings: (pane: PrivacyPane) => void;
  onRestart: () => void;
}

export function PermissionCard({
  status,
  screenRecordingMissing,
  onOpenSettings,
  onRestart,
}: PermissionCardProps) {
  const { t } = useTranslation("extension");
  const screenMissing = screenRecordingMissing || status?.screen_recording === false;
  const microphoneBlocked = isMicrophoneBlocked(status?.microphone);
  if (!screenMissing && !microphoneBlocked) return null;

  return (
    <div
      role="alert"
      data-testid="permission-card"
      className="flex flex-col gap-4 rounded-xl border border-ql-danger/30 bg-ql-danger-soft p-4"
    >
      {screenMissing && (
        <MissingPermission
          title={t("permissions.screenRecordingTitle")}
          body={t("permissions.screenRecordingBody")}
          onOpenSettings={() => onOpenSettings("screen_recording")}
        >
          <Button variant="outline" size="sm" onClick={() => onRestart()}>
            {t("permissions.restart")}
          </Button>
        </MissingPermission>
      )}
      {microphoneBlocked && (
        <MissingPermission
          title={t("permissions.microphoneTitle")}
          body={t("permissions.microphoneBody")}
          onOpenSettings={() => onOpenSettings("microphone")}
        />
      )}
    </div>
  );
}

interface MissingPermissionProps {
  title: string;
  body: string;
  onOpenSettings: () => void;
  children?: ReactNode;
}

function MissingPermission({ title, body, onOpenSettings, children }: MissingPermissionProps) {
  const { t } = useTranslation("extension");
  return (
    <div>
      <p className="text-sm font-semibold text-ql-danger">{title}</p>
      <p className="mt-1 text-[13px] text-ql-text-2">{body}</p>
      <div className="mt-3 flex flex-wrap gap-2">
        <Button variant="destructive" size="sm" onClick={onOpenSettings}>
          {t("permissions.openSettings")}
        </Button>
        {children}
      </div>
    </div>
  );
}
