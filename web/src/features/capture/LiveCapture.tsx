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
import { useCaptureSessionContext } from "./CaptureSessionProvider";
import { ClickHookNotice } from "./ClickHookNotice";
import { StepLimitNotice } from "./StepLimitNotice";
import { StepList } from "./StepList";
import "./capture.css";

interface LiveCaptureProps {
  microphoneNotice?: ReactNode;
  voiceLine?: ReactNode;
}

/**
 * The capture under way. It is mounted anew for each, so dismissed notices come back. A capture
 * whose recording has ended (from the tray, or because no click could be heard any more) stays,
 * so that its steps can still be completed or discarded.
 */
export function LiveCapture({ microphoneNotice, voiceLine }: LiveCaptureProps) {
  const { t } = useTranslation("extension");
  const { recording } = useCaptureSessionContext();
  const count = useCaptureStore((state) => countCountableSteps(state.capturedSteps));
  const [dismissed, setDismissed] = useState<StepLimitStage[]>([]);
  const stage = stepLimitStage(count);

  return (
    <div className="flex h-full flex-col bg-ql-bg">
      {microphoneNotice}
      <RecordingHeader count={count} nearLimit={stage !== undefined} stopped={!recording} />
      <div className="shrink-0 px-3.5 pt-3 empty:hidden">
        <ClickHookNotice />
      </div>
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
      <CaptureFooter stopped={!recording} />
    </div>
  );
}

interface RecordingHeaderProps {
  count: number;
  nearLimit: boolean;
  stopped: boolean;
}

function RecordingHeader({ count, nearLimit, stopped }: RecordingHeaderProps) {
  const { t } = useTranslation("extension");
  const chipColours = nearLimit ? "bg-ql-danger-soft text-ql-danger" : "bg-ql-chip text-ql-text-2";
  return (
    <header className="flex shrink-0 items-center gap-2.5 border-b border-ql-line bg-ql-surface px-4 py-3">
      <span className={stopped ? "steps-hd-dot-stopped" : "steps-hd-dot"} />
      <span className="flex-1 text-sm font-bold text-ql-ink">
        {t(stopped ? "capture.stopped" : "capture.recording")}
      </span>
      <span className={`rounded-full px-2.5 py-1 text-xs font-semibold ${chipColours}`}>
        {nearLimit
          ? t("capture.stepCountOfMax", { count, max: MAX_CAPTURE_STEPS })
          : t("documents.steps", { count })}
      </span>
    </header>
  );
}
