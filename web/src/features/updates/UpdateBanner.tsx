import { Download } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "@/ui/Button";
import { isInstallationRunning, type UpdateController } from "./updateController";

/** Stays while an update is known, so that a snoozed one can still be installed. */
export function UpdateBanner({ controller }: { controller: UpdateController }) {
  const { t } = useTranslation("extension");
  const { version, phase, installNow } = controller;
  if (!version) return null;

  return (
    <div
      role="status"
      className="flex shrink-0 items-center gap-3 rounded-lg border border-ql-line bg-ql-surface px-3 py-2.5"
    >
      <span className="flex size-8 shrink-0 items-center justify-center rounded-full bg-ql-chip text-ql-ink">
        <Download className="size-4" aria-hidden />
      </span>
      <div className="min-w-0 flex-1">
        <p className="text-[13px] font-semibold text-ql-ink">{t("desktopUpdate.title")}</p>
        <p className="truncate text-xs text-ql-muted">
          {t("desktopUpdate.bannerVersion", { version })}
        </p>
      </div>
      <Button
        size="sm"
        className="rounded-full"
        disabled={isInstallationRunning(phase)}
        onClick={installNow}
      >
        {t("desktopUpdate.update")}
      </Button>
    </div>
  );
}
