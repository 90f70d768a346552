import { ArrowRight } from "lucide-react";
import { isRequiredStep, type OnboardingStep } from "./onboardingSteps";
import { useOnboardingText } from "./onboardingTexts";
import type { OnboardingController } from "./useOnboarding";

const FORWARD_KEYS: Partial<Record<OnboardingStep, string>> = {
  welcome: "welcome.start",
  done: "done.continue",
};

export function OnboardingFooter({ controller }: { controller: OnboardingController }) {
  const text = useOnboardingText();
  const { step, canContinue, back, skipMicrophone, next, finish } = controller;
  return (
    <footer className="ob-footer">
      {step !== "welcome" && (
        <button type="button" className="btn ob-quiet-button" onClick={back}>
          {text("back")}
        </button>
      )}
      <div className="ob-footer-forward">
        {isRequiredStep(step) && !canContinue && <p className="ob-hint">{text("requiredHint")}</p>}
        {step === "microphone" && (
          <button type="button" className="btn ob-quiet-button" onClick={skipMicrophone}>
            {text("microphone.skip")}
          </button>
        )}
        <button
          type="button"
          className="btn btn-primary ob-forward-button"
          disabled={!canContinue}
          onClick={step === "done" ? finish : next}
        >
          {text(FORWARD_KEYS[step] ?? "continue")}
          <ArrowRight size={16} />
        </button>
      </div>
    </footer>
  );
}
