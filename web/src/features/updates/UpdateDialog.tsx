import type { TFunction } from "i18next";
import { useTranslation } from "react-i18next";
import { Button } from "@/ui/Button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/Dialog";
import { isInstallationRunning, type UpdateController } from "./updateController";

export function UpdateDialog({ controller }: { controller: UpdateController }) {
  const { t } = useTranslation("extension");
  const { visible, phase, progress, installNow, later } = controller;
  const running = isInstallationRunning(phase);
  const holdBack = (event: Event) => running && event.preventDefault();

  return (
    <Dialog open={visible} onOpenChange={(open) => open || later()}>
      <DialogContent className="max-w-sm" onEscapeKeyDown={holdBack} onInteractOutside={holdBack}>
        <DialogHeader>
          <DialogTitle>{t("desktopUpdate.title")}</DialogTitle>
          <DialogDescription className={running ? "tabular-nums" : undefined}>
            {describe(controller, t)}
          </DialogDescription>
        </DialogHeader>
        {phase === "downloading" && progress !== null && (
          <ProgressBar percent={progress} label={t("desktopUpdate.downloading")} />
        )}
        <DialogFooter>
          <Button variant="secondary" disabled={running} onClick={later}>
            {t("desktopUpdate.later")}
          </Button>
          <Button disabled={running} onClick={installNow}>
            {t(phase === "error" ? "desktopUpdate.retry" : "desktopUpdate.updateNow")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

function describe({ phase, progress, version }: UpdateController, t: TFunction<"extension">) {
  switch (phase) {
    case "idle":
      return t("desktopUpdate.body", { version: version ?? "" });
    case "downloading":
      return progress === null
        ? t("desktopUpdate.downloading")
        : t("desktopUpdate.downloadingPercent", { percent: progress });
    case "installing":
      return t("desktopUpdate.installing");
    case "error":
      return t("desktopUpdate.failed");
  }
}

function ProgressBar({ percent, label }: { percent: number; label: string }) {
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent}
      className="h-1.5 overflow-hidden rounded-full bg-ql-line"
    >
      <div
        className="h-full rounded-full bg-primary transition-[width]"
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}
