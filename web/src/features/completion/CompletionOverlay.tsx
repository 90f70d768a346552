import { Check, CircleAlert } from "lucide-react";
import { useTranslation } from "react-i18next";
import { getWebBase } from "@/service/addresses";
import { Button } from "@/ui/Button";
import { progressPercent, useCompletionStore } from "./completionStore";
import "./completion.css";

const ROWS = [
  { state: "step1", label: "loading.capturingScreenshots" },
  { state: "step2", label: "loading.writingDescriptions" },
  { state: "step3", label: "loading.buildingDocument" },
] as const;

export function CompletionOverlay() {
  const shown = useCompletionStore((state) => state.isOpen && state.mode !== null);
  const failed = useCompletionStore((state) => state.errorMessage !== null);
  if (!shown) return null;

  return (
    <div
      className="ql-submit-loading-overlay"
      role={failed ? "alert" : "status"}
      aria-live={failed ? "assertive" : "polite"}
      aria-busy={!failed}
    >
      <div className="ql-submit-loading-column">
        <p className="ql-sl-logo">QUILLORA</p>
        {failed ? <Failure /> : <Progress />}
      </div>
    </div>
  );
}

function Progress() {
  const { t } = useTranslation("extension");
  const progress = useCompletionStore((state) => state);
  return (
    <>
      <div className="ql-sl-ring" />
      <h2 className="ql-sl-title">{t("loading.buildingGuide")}</h2>
      <p className="mt-1 text-[13px] text-ql-muted">{t("loading.subtitle")}</p>
      <div className="ql-sl-track">
        <div className="ql-sl-fill" style={{ width: `${progressPercent(progress)}%` }} />
      </div>
      <ol className="w-full max-w-[240px] space-y-1">
        {ROWS.map(({ state, label }) => (
          <li key={state} className="ql-sl-row" data-state={progress[state]}>
            <span className="ql-sl-dot">
              {progress[state] === "done" && <Check size={11} strokeWidth={3.5} />}
            </span>
            {t(label)}
          </li>
        ))}
      </ol>
      <p className="ql-sl-hint" data-shown={progress.showRedirectHint}>
        Redirecting you to <b className="text-ql-accent">{new URL(getWebBase()).hostname}</b>…
      </p>
    </>
  );
}

function Failure() {
  const { t } = useTranslation("extension");
  const { errorMessage, onRetry, clearError, close } = useCompletionStore((state) => state);
  const clearErrorAnd = (next: () => void) => () => {
    clearError();
    next();
  };

  return (
    <>
      <span className="flex size-14 items-center justify-center rounded-full bg-ql-danger-soft text-ql-danger">
        <CircleAlert size={26} />
      </span>
      <h2 className="ql-sl-title">{t("loading.somethingWrong")}</h2>
      <p className="mt-2 max-w-[280px] break-words text-[13px] text-ql-danger">{errorMessage}</p>
      <div className="mt-6 flex gap-2">
        {onRetry && <Button onClick={clearErrorAnd(onRetry)}>{t("loading.tryAgain")}</Button>}
        <Button
          variant="outline"
          className="border-ql-line-2 hover:bg-ql-chip"
          onClick={clearErrorAnd(close)}
        >
          {t("loading.dismiss")}
        </Button>
      </div>
    </>
  );
}
