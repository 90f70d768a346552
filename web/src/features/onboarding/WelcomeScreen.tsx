import type { PermissionStatus } from "@/bridge/records";
import { Logo } from "./Logo";
import { isWindows, permissionStepsFor } from "./onboardingSteps";
import { needKey, stepKey, useOnboardingText } from "./onboardingTexts";
import { PermissionRow } from "./PermissionRow";
import { Tag } from "./Tag";

export function WelcomeScreen({ status }: { status: PermissionStatus | null }) {
  const text = useOnboardingText();
  return (
    <>
      <Logo size={56} />
      <header className="ob-heading">
        <p className="ob-kicker">{text("welcome.kicker")}</p>
        <h1>{text("welcome.title")}</h1>
        <p>{text(isWindows(status) ? "welcome.bodyWindows" : "welcome.body")}</p>
      </header>
      <ul className="ob-cards">
        {permissionStepsFor(status?.platform).map((step) => (
          <PermissionRow
            key={step}
            step={step}
            title={text(stepKey(step, "title"))}
            detail={text(stepKey(step, "why"))}
            tag={<Tag textKey={needKey(step)} />}
          />
        ))}
      </ul>
      <p className="ob-hint">{text("welcome.duration")}</p>
    </>
  );
}
