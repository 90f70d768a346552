import { type CapturedStep, captureStore } from "@/state/captureStore";
import { awaitsUpload, uploadStepScreenshot } from "@/state/stepUpload";
import { delay, settlesWithin } from "@/support/waiting";

const POLL_MS = 250;
const MAX_WAIT_MS = 120_000;
const STALLED_UPLOAD_MS = 60_000;

/** Gives the enrichment queue time to catch up with the last click. */
export async function waitForUploads(): Promise<void> {
  const isBusy = () =>
    captureStore.getState().capturedSteps.some((step) => step.screenshotUploading);
  for (let waited = 0; waited < MAX_WAIT_MS && isBusy(); waited += POLL_MS) await delay(POLL_MS);
}

/** Gives each screenshot that is not at the service one more try. Never fails. */
export async function uploadMissingScreenshots(
  steps: readonly CapturedStep[],
  workspaceId: string,
): Promise<void> {
  for (const { id } of steps.filter(awaitsUpload)) {
    const ended = await settlesWithin(STALLED_UPLOAD_MS, uploadStepScreenshot(id, workspaceId));
    // A service that lets one upload hang would make the user wait as long again for each.
    if (!ended) return;
  }
}
