import { CircleDot, Settings, Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { PermissionStatus } from "@/bridge/records";
import { Button } from "@/ui/Button";
import { SearchField } from "@/ui/SearchField";
import { PermissionCard, type PrivacyPane } from "./PermissionCard";
import { RecentGuides } from "./RecentGuides";
import type { RecentGuidesState } from "./useRecentGuides";
import { WorkspaceSwitcher } from "./WorkspaceSwitcher";

interface StartScreenProps extends RecentGuidesState {
  /** Given only while an update is available. */
  updateBanner?: ReactNode;
  /** Why a capture could not start, while that holds. */
  captureNotice?: ReactNode;
  versionLine?: ReactNode;
  permissionStatus?: PermissionStatus | null;
  showPermissionCard: boolean;
  onStartCapture: () => void;
  onOpenSettings?: () => void;
  onOpenChat?: () => void;
  onOpenAllDocuments?: () => void;
  onOpenDocument?: (id: string) => void;
  onOpenPrivacySettings: (pane: PrivacyPane) => void;
  onRestartApp: () => void;
}

export function StartScreen(props: StartScreenProps) {
  const { t } = useTranslation("extension");
  const { permissionStatus } = props;

  return (
    <div className="h-full overflow-y-auto bg-ql-bg">
      <div className="mx-auto flex min-h-full max-w-[920px] flex-col gap-3 p-4">
        <WorkspaceBar onOpenSettings={props.onOpenSettings} onOpenChat={props.onOpenChat} />
        {props.updateBanner}
        {props.captureNotice}
        {props.showPermissionCard && (
          <PermissionCard
            status={permissionStatus}
            screenRecordingMissing={!permissionStatus?.screen_recording}
            onOpenSettings={props.onOpenPrivacySettings}
            onRestart={props.onRestartApp}
          />
        )}
        <Button
          className="h-[52px] w-full shrink-0 rounded-xl text-[15px]"
          onClick={() => props.onStartCapture()}
        >
          <CircleDot />
          {t("start.startCapture")}
        </Button>
        <SearchField
          value={props.recentSearch}
          placeholder={t("start.searchPlaceholder")}
          onChange={props.onRecentSearchChange}
        />
        <RecentGuides
          guides={props.recentDocuments}
          loading={props.recentDocumentsLoading}
          failed={props.recentDocumentsFailed}
          search={props.recentSearch}
          onOpen={props.onOpenDocument}
          onViewAll={props.onOpenAllDocuments}
        />
        <div className="mt-auto empty:hidden">{props.versionLine}</div>
      </div>
    </div>
  );
}

function WorkspaceBar({
  onOpenSettings,
  onOpenChat,
}: Pick<StartScreenProps, "onOpenSettings" | "onOpenChat">) {
  const { t } = useTranslation("extension");
  return (
    <div className="flex h-[46px] shrink-0 gap-2">
      <div className="flex min-w-0 flex-1 items-center gap-1 rounded-xl border border-ql-line-2 bg-ql-surface px-1">
        <WorkspaceSwitcher />
        <span className="h-5 w-px shrink-0 bg-ql-line-2" />
        <Button
          variant="ghost"
          size="icon"
          title={t("nav.settings")}
          aria-label={t("nav.settings")}
          className="size-9 shrink-0 text-ql-text-2 hover:bg-ql-chip [&_svg]:size-[18px]"
          onClick={onOpenSettings}
        >
          <Settings />
        </Button>
      </div>
      <Button
        variant="outline"
        size="icon"
        title={t("nav.aiAssistant")}
        aria-label={t("nav.aiAssistant")}
        className="size-[46px] shrink-0 rounded-xl border-ql-line-2 text-ql-text-2 hover:bg-ql-chip [&_svg]:size-[18px]"
        onClick={onOpenChat}
      >
        <Sparkles />
      </Button>
    </div>
  );
}
