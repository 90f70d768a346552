import {
  type ScreenshotClick,
  type ScreenshotKeys,
  screenshotService,
} from "@/service/screenshotService";
import { positionOf, viewportOf } from "@/steps/clickPoint";
import type { EventRecord } from "@/steps/eventRecord";
import { type CapturedStep, captureStore, deleteStepScreenshots, findStep } from "./captureStore";

export function awaitsUpload(step?: CapturedStep): step is CapturedStep & { screenshot: string } {
  return Boolean(step?.screenshot) && !step?.screenshotKeys;
}

/**
 * Uploads a step's screenshot, unless that is done already. The keys go onto the step at once,
 * so whoever deletes, discards or saves it from then on also decides about its files.
 */
export async function uploadStepScreenshot(id: string, workspaceId: string): Promise<void> {
  const step = findStep(id);
  if (!awaitsUpload(step)) return;
  const click = clickOf(step.eventData);
  const keys = await screenshotService.uploadScreenshot(step.screenshot, workspaceId, click);
  if (!keys.original && !keys.edited) throw new Error("screenshot upload returned no keys");

  const current = findStep(id);
  if (awaitsUpload(current)) captureStore.getState().updateStep(id, uploaded(current, keys));
  else deleteStepScreenshots([{ screenshotKeys: keys }]);
}

function clickOf(record: EventRecord): ScreenshotClick | undefined {
  const position = positionOf(record);
  const viewport = viewportOf(record);
  if (!position || !viewport) return undefined;
  return {
    clickX: position.x,
    clickY: position.y,
    viewportWidth: viewport.width,
    viewportHeight: viewport.height,
  };
}

function uploaded(step: CapturedStep, screenshotKeys: ScreenshotKeys): Partial<CapturedStep> {
  const { clickInCropX, clickInCropY, editedUrl, originalUrl } = screenshotKeys;
  // A long capture would otherwise hold hundreds of megabytes that nothing shows any more.
  const screenshot = editedUrl || originalUrl ? undefined : step.screenshot;
  return {
    screenshotKeys,
    screenshot,
    eventData: {
      ...step.eventData,
      screenshot,
      captureSource: "desktop",
      clickInCropX,
      clickInCropY,
    },
  };
}
