import { toast } from "sonner";
import { appendAppLog } from "@/bridge/appLog";
import type { CaptureEvent } from "@/bridge/records";
import { t } from "@/i18n/i18n";
import { captureStore, findStep } from "@/state/captureStore";
import { liveStepTitle } from "@/steps/describeEvent";
import {
  countCountableSteps,
  exceedsStepLimit,
  STEP_LIMIT_TEXT_KEYS,
  STEP_LIMIT_TEXT_VALUES,
  type StepLimitStage,
  stepLimitStage,
} from "@/steps/stepLimit";
import { CAPTURING_TITLE } from "@/steps/stepTitles";
import { enqueueEnrichment } from "./enrichment";
import { narrateStep } from "./stepNarration";

const LIMIT_TOAST_IDS = { warning: "capture-step-limit-warning", limit: "capture-step-limit" };

const DANGER_TOAST_STYLE = {
  borderColor: "color-mix(in srgb, var(--ql-danger) 30%, transparent)",
  background: "var(--ql-danger-soft)",
  color: "var(--ql-danger)",
};

/** Turns the click records of one capture into steps: each record once, and within the limit. */
export class StepIntake {
  /** Records that became a step or were refused. Deleting a step does not bring its record back. */
  private readonly syncedIds = new Set<string>();
  private readonly announcedStages = new Set<StepLimitStage>();
  /** Steps that were finished without the screenshot that their click never got. */
  private readonly finishedIds = new Set<string>();

  take(records: readonly CaptureEvent[]): void {
    const steps = new Map(captureStore.getState().capturedSteps.map((step) => [step.id, step]));
    for (const record of records) {
      const step = steps.get(record.id);
      if (!step && !this.syncedIds.has(record.id)) this.takeNew(record);
      if (step && record.screenshot && !step.screenshot && !step.screenshotKeys) {
        attachScreenshot(record);
      }
      this.syncedIds.add(record.id);
    }
  }

  /**
   * A click whose screenshot failed will never get one, so its step is finished now, with its
   * fallback title, rather than keep the completion waiting for a picture.
   */
  finishWithoutScreenshot(ids: readonly string[]): void {
    for (const id of ids) {
      const step = findStep(id);
      if (this.finishedIds.has(id) || !step?.screenshotUploading || step.screenshot) continue;
      this.finishedIds.add(id);
      void appendAppLog(`[ui] sync no screenshot id=${id} → finish without picture`);
      enqueueEnrichment(id);
    }
  }

  /** Prepares for the next capture. */
  reset(): void {
    if (this.syncedIds.size > 0) void appendAppLog("[ui] sync inactive — clearing synced id set");
    this.syncedIds.clear();
    this.finishedIds.clear();
    this.announcedStages.clear();
  }

  private takeNew(record: CaptureEvent): void {
    if (!exceedsStepLimit(captureStore.getState().capturedSteps, record)) addStep(record);

    const stage = stepLimitStage(countCountableSteps(captureStore.getState().capturedSteps));
    if (!stage || this.announcedStages.has(stage)) return;
    this.announcedStages.add(stage);
    showLimitToast(stage);
  }
}

function addStep(record: CaptureEvent): void {
  const { id, screenshot, timestamp } = record;
  const store = captureStore.getState();
  const order = store.capturedSteps.length + 1;
  const title = liveStepTitle({ ...record, screenshotUploading: true }) || CAPTURING_TITLE;
  store.addStep({
    id,
    order,
    eventData: { ...record },
    screenshot,
    screenshotUploading: true,
    timestamp,
    title,
  });
  void narrateStep(id);
  void appendAppLog(
    `[ui] sync addStep ok id=${id} pendingShot=${!screenshot} title="${title}" steps=${order}`,
  );
  if (screenshot) enqueueEnrichment(id);
}

function attachScreenshot(record: CaptureEvent): void {
  const { id, screenshot } = record;
  captureStore
    .getState()
    .updateStep(id, { eventData: { ...record }, screenshot, screenshotUploading: true });
  void appendAppLog(`[ui] sync local screenshot id=${id} → upload+AI`);
  enqueueEnrichment(id);
}

function showLimitToast(stage: StepLimitStage): void {
  toast.warning(t(`extension:${STEP_LIMIT_TEXT_KEYS[stage]}`, STEP_LIMIT_TEXT_VALUES), {
    id: LIMIT_TOAST_IDS[stage],
    style: DANGER_TOAST_STYLE,
    classNames: stage === "limit" ? { title: "!font-semibold" } : undefined,
  });
}
