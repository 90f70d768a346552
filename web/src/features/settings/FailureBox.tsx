import { TriangleAlert } from "lucide-react";
import { useTranslation } from "react-i18next";

export interface SettingsFailure {
  titleKey: string;
  message: string;
}

export function FailureBox({ titleKey, message }: SettingsFailure) {
  const { t } = useTranslation("extension");
  return (
    <div role="alert" className="error-banner flex gap-2.5">
      <TriangleAlert size={16} className="mt-0.5 shrink-0" />
      <div>
        <p className="font-bold">{t(titleKey)}</p>
        <p className="text-[13px]">{message || t(titleKey)}</p>
      </div>
    </div>
  );
}
