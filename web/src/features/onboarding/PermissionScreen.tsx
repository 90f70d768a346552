import { CircleCheck } from "lucide-react";
import { isMicrophoneBlocked } from "@/narration/microphonePermission";
import {
  isRequiredStep,
  isStepGranted,
  isWindows,
  lastStepIndex,
  type PermissionStep,
  type RequiredStep,
} from "./onboardingSteps";
import { needKey, stepKey, useOnboardingText } from "./onboardingTexts";
import { SettingsDrawing } from "./SettingsDrawing";
import { Tag } from "./Tag";
import type { OnboardingController } from "./useOnboarding";

interface StepProps<Step> {
  step: Step;
  controller: OnboardingController;
}

export function PermissionScreen({ step, controller }: StepProps<PermissionStep>) {
  const text = useOnboardingText();
  const { status, stepIndex } = controller;
  const granted = isStepGranted(step, status);
  const request = isRequiredStep(step) ? (
    <RequiredRequest step={step} controller={controller} />
  ) : (
    <MicrophoneRequest step={step} controller={controller} />
  );
  return (
    <>
      <SettingsDrawing
        title={text(stepKey(step, "title"))}
        windows={isWindows(status)}
        granted={granted}
      />
      <header className="ob-heading">
        <p className="ob-kicker">
          {text("stepOf", { current: stepIndex, total: lastStepIndex(status) })}
          <Tag textKey={needKey(step)} />
        </p>
        <h1>{text(stepKey(step, "headline"))}</h1>
        <p>{text(stepKey(step, "why"))}</p>
      </header>
      <StatusLine granted={granted} />
      {!granted && request}
    </>
  );
}

function StatusLine({ granted }: { granted: boolean }) {
  const text = useOnboardingText();
  return (
    <p className="ob-status" role="status" data-granted={granted}>
      {granted ? <CircleCheck size={16} /> : <span className="ob-status-dot" />}
      <span>
        <strong>{text(granted ? "statusEnabled" : "statusNotEnabled")}</strong>
        {!granted && ` · ${text("checking")}`}
      </span>
    </p>
  );
}

function RequiredRequest({ step, controller }: StepProps<RequiredStep>) {
  const text = useOnboardingText();
  return (
    <>
      <div className="ob-actions">
        <AllowButton step={step} controller={controller} />
      </div>
      <p className="ob-hint">{text("instructions")}</p>
      {controller.settingsOpened && (
        <div className="ob-note">
          {text(stepKey(step, "restartHint"))}
          <button type="button" className="btn btn-secondary" onClick={controller.restart}>
            {text("restart")}
          </button>
        </div>
      )}
    </>
  );
}

function MicrophoneRequest({ step, controller }: StepProps<"microphone">) {
  const text = useOnboardingText();
  const { status, micResult, settingsOpened, openSettings } = controller;
  const windows = isWindows(status);
  const blocked = isMicrophoneBlocked(micResult) || isMicrophoneBlocked(status?.microphone);
  return (
    <>
      <div className="ob-actions">
        <AllowButton step={step} controller={controller} />
        {blocked && (
          <button type="button" className="btn btn-secondary" onClick={() => openSettings(step)}>
            {text(windows ? "openWindowsSettings" : "openSettings")}
          </button>
        )}
      </div>
      {windows && settingsOpened && <p className="ob-hint">{text("settingsHintWindows")}</p>}
      {blocked && (
        <p className="ob-note ob-note-blocked" role="alert">
          {text(windows ? "microphone.blockedWindows" : "microphone.blocked")}
        </p>
      )}
      {micResult === "unavailable" && (
        <p className="ob-note" role="alert">
          {text("microphone.unavailable")}
        </p>
      )}
    </>
  );
}

function AllowButton({ step, controller }: StepProps<PermissionStep>) {
  const text = useOnboardingText();
  return (
    <button
      type="button"
      className="btn btn-primary"
      disabled={controller.busy}
      onClick={controller.allowCurrent}
    >
      {text(stepKey(step, "allow"))}
    </button>
  );
}
