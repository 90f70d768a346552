import { Check, LoaderCircle } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { UiLanguageMode } from "@/i18n/uiLanguage";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { FailureBox } from "./FailureBox";
import { SettingsCard, SettingsHeading, SettingsRow } from "./SettingsCard";
import { useInterfaceLanguage } from "./useInterfaceLanguage";

const MODES: UiLanguageMode[] = ["auto", "en", "de"];

export function InterfaceLanguageSettings() {
  const { t } = useTranslation("extension");
  const { mode: selected, loading, saving, failure, choose } = useInterfaceLanguage();

  if (loading) {
    return (
      <SettingsCard>
        <LoadingNotice>{t("shell.loading")}</LoadingNotice>
      </SettingsCard>
    );
  }
  return (
    <SettingsCard>
      <SettingsHeading
        title={t("settings.interfaceLanguage.title")}
        description={t("settings.interfaceLanguage.description")}
      />
      <div className="flex flex-col gap-2">
        {MODES.map((mode) => (
          <SettingsRow
            key={mode}
            aria-pressed={mode === selected}
            disabled={saving}
            className="aria-pressed:border-ql-accent"
            onClick={() => void choose(mode)}
          >
            <span>
              <span className="block">{t(`common:language.${mode}`)}</span>
              <span className="block text-xs font-normal text-ql-muted">
                {t(`common:language.${mode}Description`)}
              </span>
            </span>
            {mode === selected ? (
              <Check size={16} className="shrink-0" />
            ) : (
              saving && <LoaderCircle size={16} className="shrink-0 animate-spin text-ql-muted-2" />
            )}
          </SettingsRow>
        ))}
      </div>
      {failure && <FailureBox {...failure} />}
    </SettingsCard>
  );
}
