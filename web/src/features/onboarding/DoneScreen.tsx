import { Check } from "lucide-react";
import type { PermissionStatus } from "@/bridge/records";
import { isStepGranted, isWindows, lastStepIndex, permissionStepsFor } from "./onboardingSteps";
import { stepKey, useOnboardingText } from "./onboardingTexts";
import { PermissionRow } from "./PermissionRow";
import { Tag } from "./Tag";

export function DoneScreen({ status }: { status: PermissionStatus | null }) {
  const text = useOnboardingText();
  const last = lastStepIndex(status);
  const ready = <Tag textKey="done.ready" />;
  return (
    <>
      <div className="ob-done-mark">
        <Check size={30} strokeWidth={2.5} />
      </div>
      <header className="ob-heading">
        <p className="ob-kicker">{text("stepOf", { current: last, total: last })}</p>
        <h1>{text("done.title")}</h1>
        <p>{text("done.body")}</p>
      </header>
      <ul className="ob-cards">
        {isWindows(status) && (
          <>
            <PermissionRow step="screen_recording" title={text("done.screenCapture")} tag={ready} />
            <PermissionRow step="accessibility" title={text("done.clickCapture")} tag={ready} />
          </>
        )}
        {permissionStepsFor(status?.platform).map((step) => {
          const granted = isStepGranted(step, status);
          return (
            <PermissionRow
              key={step}
              step={step}
              title={text(stepKey(step, "title"))}
              detail={step === "microphone" && !granted ? text("done.skipped") : undefined}
              tag={<Tag textKey={granted ? "rail.on" : "optional"} />}
            />
          );
        })}
      </ul>
    </>
  );
}
