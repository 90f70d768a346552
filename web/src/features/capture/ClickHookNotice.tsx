import { MousePointerClick } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useCaptureSessionContext } from "./CaptureSessionProvider";

/** Says why no click can be recorded, for as long as the last attempt failed. */
export function ClickHookNotice() {
  const { t } = useTranslation("extension");
  const { hookProblem } = useCaptureSessionContext();
  if (!hookProblem) return null;
  return (
    <div
      role="alert"
      data-testid="click-hook-notice"
      className="flex shrink-0 items-start gap-2.5 rounded-xl border border-ql-line bg-ql-warn-soft px-4 py-3 text-[13px] text-ql-ink"
    >
      <MousePointerClick size={18} className="mt-px shrink-0 text-ql-warn-strong" aria-hidden />
      <div className="min-w-0">
        <p className="font-semibold">{t("capture.noClicks.title")}</p>
        <p className="mt-0.5">{t(`capture.noClicks.${hookProblem}`)}</p>
      </div>
    </div>
  );
}
