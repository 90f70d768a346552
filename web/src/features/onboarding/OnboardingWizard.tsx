import { DoneScreen } from "./DoneScreen";
import { OnboardingFooter } from "./OnboardingFooter";
import { OnboardingRail } from "./OnboardingRail";
import { isPermissionStep } from "./onboardingSteps";
import { PermissionScreen } from "./PermissionScreen";
import type { OnboardingController } from "./useOnboarding";
import { WelcomeScreen } from "./WelcomeScreen";
import "./onboarding.css";

export function OnboardingWizard({ controller }: { controller: OnboardingController }) {
  const { step, status } = controller;
  return (
    <div className="ob-root" data-testid="permissions-onboarding">
      <OnboardingRail controller={controller} />
      <main className="ob-main">
        {/* The key starts each step scrolled to its top, with its entrance animation. */}
        <div key={step} className="ob-scroll">
          <div className="ob-content">
            {step === "welcome" && <WelcomeScreen status={status} />}
            {isPermissionStep(step) && <PermissionScreen step={step} controller={controller} />}
            {step === "done" && <DoneScreen status={status} />}
          </div>
        </div>
        <OnboardingFooter controller={controller} />
      </main>
    </div>
  );
}
