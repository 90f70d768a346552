import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import {
  onFloatingBarPreferenceChanged,
  readFloatingBarPreference,
  saveFloatingBarPreference,
} from "@/state/floatingBarPreference";
import { SettingsCard, SettingsHeading, SettingsRow } from "./SettingsCard";

export function FloatingBarSettings() {
  const { t } = useTranslation("extension");
  const [shown, setShown] = useState(readFloatingBarPreference);
  useEffect(() => onFloatingBarPreferenceChanged(setShown), []);

  function flip() {
    setShown(!shown);
    saveFloatingBarPreference(!shown);
  }

  return (
    <SettingsCard>
      <SettingsHeading
        title={t("settings.floatingBar.title")}
        description={t("settings.floatingBar.description")}
      />
      <SettingsRow role="switch" aria-checked={shown} className="group" onClick={flip}>
        {t("settings.floatingBar.toggle")}
        <span className="w-9 shrink-0 rounded-full bg-ql-connector p-0.5 transition-colors group-aria-checked:bg-ql-accent">
          <span className="block size-4 rounded-full bg-white shadow-sm transition-transform group-aria-checked:translate-x-4" />
        </span>
      </SettingsRow>
    </SettingsCard>
  );
}
