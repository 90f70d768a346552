import { useTranslation } from "react-i18next";
import { useUpdateController } from "./updateController";

export function AppVersionLine() {
  const { t } = useTranslation("extension");
  const version = useUpdateController()?.appVersion;
  if (!version) return null;
  return (
    <p className="text-center text-[11px] text-ql-muted">{t("settings.appVersion", { version })}</p>
  );
}
