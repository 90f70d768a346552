import { Trash2 } from "lucide-react";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { type CapturedStep, captureStore } from "@/state/captureStore";
import { firstText, kindOf } from "@/steps/eventRecord";
import { isRawClickDescription, visibleStepTitle } from "@/steps/stepTitles";
import { InputStepDetails } from "./InputStepDetails";
import { StepPicture } from "./StepPicture";

const BADGE_KEYS: Record<string, string> = {
  INPUT: "capture.badgeInput",
  TYPE: "capture.badgeInput",
  NAVIGATION: "capture.badgeNav",
  NAVIGATE: "capture.badgeNav",
};

/** Keeps an empty title line at its height. */
const NO_BREAK_SPACE = "\u00a0";

interface CaptureStepCardProps {
  step: CapturedStep;
  stepNumber: number;
}

export const CaptureStepCard = memo(function CaptureStepCard({
  step,
  stepNumber,
}: CaptureStepCardProps) {
  const { kind, type, description: recorded } = step.eventData;
  const description = step.aiDescription?.trim() || firstText(recorded).trim();

  return (
    <li className="step-item">
      <div className="flex gap-5 p-4">
        <span className="flex size-6 shrink-0 items-center justify-center rounded-full bg-ql-ink text-xs font-bold text-white">
          {stepNumber}
        </span>
        <div className="min-w-0 flex-1 space-y-1.5">
          <TitleLine step={step} />
          {description && !isRawClickDescription(description) && (
            <p className="break-words text-[13px] text-ql-muted">{description}</p>
          )}
          {(kind === "INPUT" || type === "INPUT") && <InputStepDetails step={step} />}
        </div>
      </div>
      <div className="pb-4 pl-[60px] pr-4 empty:hidden">
        <StepPicture step={step} />
      </div>
    </li>
  );
});

function TitleLine({ step }: { step: CapturedStep }) {
  const { t } = useTranslation("extension");
  const title = visibleStepTitle(step.title);
  return (
    <div className="flex min-h-6 items-center gap-2.5">
      <p
        className="min-w-0 flex-1 truncate text-sm font-semibold text-ql-ink"
        title={title ? step.title : undefined}
      >
        {title || NO_BREAK_SPACE}
      </p>
      <span className="shrink-0 rounded-sm bg-ql-chip px-1.5 py-0.5 text-[10px] font-bold uppercase tracking-wide text-ql-text-2">
        {t(BADGE_KEYS[kindOf(step)] ?? "capture.badgeClick")}
      </span>
      <button
        type="button"
        aria-label={t("capture.discard")}
        className="shrink-0 text-ql-muted transition-colors hover:text-ql-danger"
        onClick={() => captureStore.getState().removeStep(step.id)}
      >
        <Trash2 size={16} />
      </button>
    </div>
  );
}
