import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { invoke } from "@/bridge/commands";
import { keptAcrossRebuild } from "@/state/keptAcrossRebuild";
import { BackButton, TopBar } from "@/ui/TopBar";
import { AccountSettings } from "./AccountSettings";
import { FloatingBarSettings } from "./FloatingBarSettings";
import { GuideVideoVoiceSettings } from "./GuideVideoVoiceSettings";
import { InterfaceLanguageSettings } from "./InterfaceLanguageSettings";

const useScrollPosition = keptAcrossRebuild(() => ({ top: 0 }));

export function SettingsPage({ onBack }: { onBack: () => void }) {
  const { t } = useTranslation("extension");
  const column = useRef<HTMLDivElement>(null);
  const position = useScrollPosition();

  useLayoutEffect(() => {
    if (column.current) column.current.scrollTop = position.top;
  }, [position]);

  return (
    <div className="flex h-full flex-col bg-ql-bg">
      <TopBar className="grid grid-cols-[1fr_auto_1fr] justify-items-start">
        <BackButton
          title={t("nav.backToCapture")}
          aria-label={t("nav.backToCapture")}
          onClick={onBack}
        >
          {t("nav.capture")}
        </BackButton>
        <h1 className="text-[15px] font-semibold">{t("nav.settings")}</h1>
      </TopBar>
      <div
        ref={column}
        className="min-h-0 flex-1 overflow-y-auto"
        onScroll={(event) => {
          position.top = event.currentTarget.scrollTop;
        }}
      >
        <div className="mx-auto flex max-w-[720px] flex-col gap-3 p-4">
          <FloatingBarSettings />
          <GuideVideoVoiceSettings variant="page" />
          <InterfaceLanguageSettings />
          <AccountSettings />
          <VersionLine />
        </div>
      </div>
    </div>
  );
}

function VersionLine() {
  const { t } = useTranslation("extension");
  const [version, setVersion] = useState<string>();

  useEffect(() => {
    invoke("app/version").then(setVersion, () => setVersion(undefined));
  }, []);

  if (!version) return null;
  return (
    <p data-testid="app-version" className="text-center text-xs text-ql-muted">
      {t("settings.appVersion", { version })}
    </p>
  );
}
