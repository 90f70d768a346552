import { LoaderCircle } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { CapturedStep } from "@/state/captureStore";
import { positionOf, relativeClickPoint, viewportOf } from "@/steps/clickPoint";
import { isDescribedByService } from "@/steps/describeEvent";
import type { EventRecord } from "@/steps/eventRecord";
import { AbsoluteClickMarker, MARKER_COLOR } from "@/ui/screenshot/ClickMarker";
import { ExpandableScreenshot } from "@/ui/screenshot/ExpandableScreenshot";

const WAVE_DELAYS_MS = [0, 100, 200, 300, 400];

export function StepPicture({ step }: { step: CapturedStep }) {
  const keys = step.screenshotKeys;
  const image = keys?.editedUrl || keys?.originalUrl || step.screenshot;
  if (image) return <Screenshot image={image} record={step.eventData} />;
  if (!step.screenshotUploading) return null;
  return isDescribedByService(step) && !step.voiceNarrated ? <Building /> : <Preparing />;
}

function Screenshot({ image, record }: { image: string; record: EventRecord }) {
  const { t } = useTranslation("extension");
  return (
    <div className="h-[200px] overflow-hidden rounded-lg border border-ql-line-2 bg-ql-chip">
      <ExpandableScreenshot
        src={image}
        alt={t("capture.stepScreenshotAlt")}
        containerClassName="size-full cursor-pointer transition-opacity hover:opacity-90"
        point={relativeClickPoint(record)}
        fallbackMarker={<PositionMarker record={record} />}
      />
    </div>
  );
}

function PositionMarker({ record }: { record: EventRecord }) {
  const position = positionOf(record);
  const viewport = viewportOf(record);
  if (!position || !viewport) return null;
  return <AbsoluteClickMarker position={position} viewport={viewport} markerColor={MARKER_COLOR} />;
}

function Building() {
  const { t } = useTranslation("extension");
  return (
    <div role="status" className="flex items-center gap-2 text-[13px] font-bold text-ql-ink">
      <span className="cap-wave" aria-hidden>
        {WAVE_DELAYS_MS.map((delay) => (
          <span key={delay} style={{ animationDelay: `${delay}ms` }} />
        ))}
      </span>
      {t("capture.generatingTitle")}
    </div>
  );
}

function Preparing() {
  const { t } = useTranslation("extension");
  return (
    <div className="flex min-h-[100px] items-center justify-center gap-2 rounded-lg border border-ql-line-2 bg-ql-chip text-[13px] text-ql-muted">
      <LoaderCircle size={16} className="animate-spin" />
      {t("capture.preparingScreenshot")}
    </div>
  );
}
