import { type ReactNode, useState } from "react";
import { useTranslation } from "react-i18next";
import { useCaptureStore } from "@/state/captureStore";
import {
  countCountableSteps,
  MAX_CAPTURE_STEPS,
  STEP_LIMIT_TEXT_KEYS,
  STEP_LIMIT_TEXT_VALUES,
  type StepLimitStage,
  stepLimitStage,
} from "@/steps/stepLimit";
import { CaptureFooter } from "./CaptureFooter";
import { StepLimitNotice } from "./StepLimitNotice";
import { StepList } from "./StepList";
import "./capture.css";

interface LiveCaptureProps {
  microphoneNotice?: ReactNode;
  voiceLine?: ReactNode;
}

/** The running capture. It is mounted anew for each, so dismissed notices come back. */
export function LiveCapture({ microphoneNotice, voiceLine }: LiveCaptureProps) {
  const { t } = useTranslation("extension");
  const count = useCaptureStore((state) => countCountableSteps(state.capturedSteps));
  const [dismissed, setDismissed] = useState<StepLimitStage[]>([]);
  const stage = stepLimitStage(count);

  return (
    <div className="flex h-full flex-col bg-ql-bg">
      {microphoneNotice}
      <RecordingHeader count={count} nearLimit={stage !== undefined} />
      <StepList />
      {voiceLine}
      {stage && !dismissed.includes(stage) && (
        <StepLimitNotice
          emphasis={stage}
          dismissLabel={t("teachMe.dismissAria")}
          onDismiss={() => setDismissed([...dismissed, stage])}
        >
          {t(STEP_LIMIT_TEXT_KEYS[stage], STEP_LIMIT_TEXT_VALUES)}
        </StepLimitNotice>
      )}
      <CaptureFooter />
    </div>
  );
}

function RecordingHeader({ count, nearLimit }: { count: number; nearLimit: boolean }) {
  const { t } = useTranslation("extension");
  const chipColours = nearLimit ? "bg-ql-danger-soft text-ql-danger" : "bg-ql-chip text-ql-text-2";
  return (
    <header className="flex shrink-0 items-center gap-2.5 border-b border-ql-line bg-ql-surface px-4 py-3">
      <span className="steps-hd-dot" />
      <span className="flex-1 text-sm font-bold text-ql-ink">{t("capture.recording")}</span>
      <span className={`rounded-full px-2.5 py-1 text-xs font-semibold ${chipColours}`}>
        {nearLimit
          ? t("capture.stepCountOfMax", { count, max: MAX_CAPTURE_STEPS })
          : t("documents.steps", { count })}
      </span>
    </header>
  );
}
