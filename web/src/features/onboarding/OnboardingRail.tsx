import { Check, Lock } from "lucide-react";
import { Logo } from "./Logo";
import {
  isStepGranted,
  isWindows,
  type PermissionStep,
  permissionStepsFor,
} from "./onboardingSteps";
import { needKey, stepKey, useOnboardingText } from "./onboardingTexts";
import type { OnboardingController } from "./useOnboarding";

export function OnboardingRail({ controller }: { controller: OnboardingController }) {
  const text = useOnboardingText();
  const { status } = controller;
  const steps = [...permissionStepsFor(status?.platform), "done" as const];
  return (
    <aside className="ob-rail">
      <div className="ob-brand">
        <Logo size={36} />
        <span className="ob-card-texts">
          <strong>Quillora</strong>
          <span>{text("rail.setup")}</span>
        </span>
      </div>

      <nav aria-label={text("rail.title")}>
        <p className="ob-kicker">{text("rail.title")}</p>
        <ol className="ob-rail-list">
          {steps.map((step, place) => (
            <RailEntry key={step} step={step} number={place + 1} controller={controller} />
          ))}
        </ol>
      </nav>

      <p className="ob-privacy">
        <Lock size={14} />
        {text(isWindows(status) ? "rail.privacyWindows" : "rail.privacy")}
      </p>
    </aside>
  );
}

interface RailEntryProps {
  step: PermissionStep | "done";
  number: number;
  controller: OnboardingController;
}

function RailEntry({ step, number, controller }: RailEntryProps) {
  const text = useOnboardingText();
  const { status, stepIndex, maxReachableIndex, goTo } = controller;
  const title = text(stepKey(step, "title"));
  const granted = step !== "done" && isStepGranted(step, status);
  return (
    <li>
      <button
        type="button"
        className="ob-rail-entry"
        aria-label={title}
        aria-current={number === stepIndex ? "step" : undefined}
        disabled={number > maxReachableIndex}
        onClick={() => goTo(number)}
      >
        <span className="ob-rail-dot" data-granted={granted}>
          {granted ? <Check size={14} strokeWidth={3} /> : number}
        </span>
        <span className="ob-card-texts">
          <strong>{title}</strong>
          <span>{text(captionKey(step, granted, number < stepIndex))}</span>
        </span>
      </button>
    </li>
  );
}

function captionKey(step: PermissionStep | "done", granted: boolean, passed: boolean): string {
  if (step === "done") return "rail.finish";
  if (granted) return "rail.on";
  return step === "microphone" && passed ? "rail.skipped" : needKey(step);
}
