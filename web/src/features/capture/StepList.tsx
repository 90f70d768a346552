import { MousePointer2 } from "lucide-react";
import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useCaptureStore } from "@/state/captureStore";
import { isVisibleStep } from "@/steps/stepLimit";
import { CaptureStepCard } from "./CaptureStepCard";
import { usePageVisible } from "./usePageVisible";

/** Gives the newest card time to take its full height. */
const SCROLL_DELAY_MS = 200;

/**
 * The window is hidden for most of a capture. Cards that nobody sees would still delay each click's
 * screenshot by their layout, and the web view would keep megabytes for each of their pictures.
 */
export function StepList() {
  return usePageVisible() ? <StepCards /> : <div className="flex-1" />;
}

function StepCards() {
  const steps = useCaptureStore((state) => state.capturedSteps);
  const visibleSteps = steps.filter(isVisibleStep);
  const list = useScrollToEnd(steps.length);

  if (visibleSteps.length === 0) return <NoSteps />;
  return (
    <ol ref={list} className="min-h-0 flex-1 space-y-6 overflow-y-auto p-3.5">
      {visibleSteps.map((step, index) => (
        <CaptureStepCard key={step.id} step={step} stepNumber={index + 1} />
      ))}
    </ol>
  );
}

function useScrollToEnd(stepCount: number) {
  const list = useRef<HTMLOListElement>(null);
  useEffect(() => {
    if (stepCount === 0) return;
    let timer: number | undefined;
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => {
        if (list.current) list.current.scrollTop = list.current.scrollHeight;
      }, SCROLL_DELAY_MS);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [stepCount]);
  return list;
}

function NoSteps() {
  const { t } = useTranslation("extension");
  return (
    <div className="flex min-h-0 flex-1 flex-col items-center justify-center overflow-y-auto p-3.5 text-center">
      <span className="flex size-12 shrink-0 items-center justify-center rounded-xl bg-ql-chip text-ql-text-2">
        <MousePointer2 size={22} />
      </span>
      <p className="mt-3 text-[15px] font-semibold text-ql-ink">{t("capture.emptyTitle")}</p>
      <p className="mt-1 max-w-[280px] text-[13px] text-ql-muted">{t("capture.emptySubtitle")}</p>
    </div>
  );
}
