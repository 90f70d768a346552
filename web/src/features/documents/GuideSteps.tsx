import { useTranslation } from "react-i18next";
import { resolveAssetUrl } from "@/service/addresses";
import type { DocumentStepRecord } from "@/service/documentRecord";
import { withoutNavigationSteps } from "@/steps/navigationSteps";
import { truncateTitle } from "@/steps/stepTitles";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { ExpandableScreenshot } from "@/ui/screenshot/ExpandableScreenshot";
import { isDescriptionPending } from "./generation";
import { stepClickPoint, stepDescriptionText, stepKindBadge } from "./stepDisplay";

const PICTURE_HEIGHT = 180;
/** It comes to rest, or a long guide would keep the window painting for as long as it is open. */
const MARKER_PULSE = "motion-safe:animate-pulse motion-safe:[animation-iteration-count:3]";

export function GuideSteps({ steps }: { steps: DocumentStepRecord[] }) {
  const { t } = useTranslation("extension");
  const count = withoutNavigationSteps(steps).length;

  return (
    <section>
      <div className="mb-2 flex items-baseline justify-between">
        <h3 className="text-sm font-semibold text-ql-ink">
          {t("documents.stepsHeader", { count })}
        </h3>
        <span className="text-xs text-ql-muted">{t("documents.steps", { count })}</span>
      </div>
      {steps.length === 0 ? (
        <p className="py-8 text-center text-[13px] text-ql-muted">{t("documents.noSteps")}</p>
      ) : (
        <ol className="flex flex-col gap-3">
          {steps.map((step, index) => (
            // Steps never move here, and an id can be missing.
            <GuideStepCard key={index} step={step} position={index + 1} />
          ))}
        </ol>
      )}
    </section>
  );
}

function GuideStepCard({ step, position }: { step: DocumentStepRecord; position: number }) {
  const { t } = useTranslation("extension");
  const description = stepDescriptionText(step);
  const imageUrl = resolveAssetUrl(step.imageUrl);

  return (
    <li className="flex gap-3 rounded-xl border border-ql-line-2 bg-ql-surface p-4">
      <span className="flex size-6 shrink-0 items-center justify-center rounded-full bg-ql-ink text-xs font-bold text-white">
        {position}
      </span>
      <div className="flex min-w-0 flex-1 flex-col gap-1.5">
        <div className="flex items-start justify-between gap-3">
          <h4 className="min-w-0 break-words text-sm font-semibold leading-6 text-ql-ink">
            {truncateTitle(step.title)}
          </h4>
          {step.eventData && (
            <span className="mt-0.5 shrink-0 rounded-md bg-ql-chip px-2 text-[10px] font-bold leading-5 text-ql-text-2">
              {stepKindBadge(step.eventData)}
            </span>
          )}
        </div>
        {description && <p className="break-words text-[13px] text-ql-muted">{description}</p>}
        {!description && isDescriptionPending(step) && (
          <LoadingNotice className="justify-start py-0">
            {t("documents.generatingDescription", "Generating description…")}
          </LoadingNotice>
        )}
        {imageUrl && (
          <ExpandableScreenshot
            src={imageUrl}
            alt={`Step ${position}`}
            point={stepClickPoint(step)}
            minHeight={PICTURE_HEIGHT}
            className="hover:opacity-90"
            containerClassName="mt-1.5 h-[180px] rounded-[10px] border border-ql-line-2 bg-ql-chip"
            markerClassName={MARKER_PULSE}
          />
        )}
      </div>
    </li>
  );
}
