import { createStore, useStore } from "zustand";
import { subscribeWithSelector } from "zustand/middleware";
import { type ScreenshotKeys, screenshotService } from "@/service/screenshotService";
import type { EventRecord } from "@/steps/eventRecord";

export interface CapturedStep {
  id: string;
  order: number;
  eventData: EventRecord;
  /** A data URL of several megabytes, held until the service can show the picture instead. */
  screenshot?: string;
  /** True until the step's enrichment has ended, successfully or not. */
  screenshotUploading: boolean;
  timestamp: number;
  title: string;
  aiTitle?: string;
  aiDescription?: string;
  screenshotKeys?: ScreenshotKeys;
  voiceNarrated?: boolean;
}

/** The page context of a capture. A desktop capture has none. */
export interface CaptureMetadata {
  initialPageTitle?: string;
  initialUrl?: string;
  domain?: string;
  favicon?: string;
  captureStartTime?: number;
}

interface CaptureState {
  isCapturing: boolean;
  isPaused: boolean;
  capturedSteps: CapturedStep[];
  currentTabId: number | null;
  captureMetadata: CaptureMetadata | null;
  captureType: string | null;
  draftId: string | null;

  startCapture(tabId: number, type?: string): void;
  /** The steps stay: completing and discarding clear them themselves. */
  stopCapture(): void;
  pauseCapture(): void;
  resumeCapture(): void;
  addStep(step: CapturedStep): boolean;
  updateStep(id: string, changes: Partial<CapturedStep>): void;
  /** Also deletes the step's screenshots at the service. */
  removeStep(id: string): void;
  clearSteps(): void;
  setSteps(steps: CapturedStep[]): void;
  setMetadata(metadata: CaptureMetadata | null): void;
  setCaptureType(type: string | null): void;
  setDraftId(id: string | null): void;
}

/** The desktop is captured as a single tab. */
export const DESKTOP_TAB_ID = 1;
export const DOCUMENT_CAPTURE = "document";

const IDLE = {
  isCapturing: false,
  isPaused: false,
  currentTabId: null,
  captureType: null,
  draftId: null,
};

/** The capture as the user sees it. It outlives the native recording until it is saved or dropped. */
export const captureStore = createStore<CaptureState>()(
  subscribeWithSelector((set, get) => ({
    ...IDLE,
    capturedSteps: [],
    captureMetadata: null,

    startCapture: (currentTabId, captureType = DOCUMENT_CAPTURE) =>
      set({
        ...IDLE,
        isCapturing: true,
        currentTabId,
        captureType,
        capturedSteps: [],
        captureMetadata: null,
      }),
    stopCapture: () => set(IDLE),
    pauseCapture: () => set({ isPaused: true }),
    resumeCapture: () => set({ isPaused: false }),
    addStep: (step) => {
      set({ capturedSteps: [...get().capturedSteps, step] });
      return true;
    },
    updateStep: (id, changes) =>
      set({
        capturedSteps: get().capturedSteps.map((step) =>
          step.id === id ? { ...step, ...changes } : step,
        ),
      }),
    removeStep: (id) => {
      const steps = get().capturedSteps;
      deleteStepScreenshots(steps.filter((step) => step.id === id));
      set({ capturedSteps: steps.filter((step) => step.id !== id) });
    },
    clearSteps: () => set({ capturedSteps: [] }),
    setSteps: (capturedSteps) => set({ capturedSteps }),
    setMetadata: (captureMetadata) => set({ captureMetadata }),
    setCaptureType: (captureType) => set({ captureType }),
    setDraftId: (draftId) => set({ draftId }),
  })),
);

declare global {
  interface Window {
    captureStore?: typeof captureStore;
  }
}
window.captureStore = captureStore;

export function useCaptureStore<Selected>(selector: (state: CaptureState) => Selected): Selected {
  return useStore(captureStore, selector);
}

/** The step as it is now. Ask again after every wait: it may have been changed or deleted. */
export function findStep(id: string): CapturedStep | undefined {
  return captureStore.getState().capturedSteps.find((step) => step.id === id);
}

type UploadedStep = Pick<CapturedStep, "screenshotKeys">;

function collectScreenshotKeys(steps: readonly UploadedStep[]): string[] {
  return steps
    .flatMap(({ screenshotKeys: keys }) => [keys?.original, keys?.edited, keys?.geminiDerivative])
    .filter((key): key is string => typeof key === "string" && key !== "");
}

export function deleteStepScreenshots(steps: readonly UploadedStep[]): void {
  const keys = collectScreenshotKeys(steps);
  if (keys.length > 0) void screenshotService.deleteOrphanedScreenshots(keys);
}

interface VoiceCommit {
  target?: "last";
  eventId?: string;
  title: string;
  description: string;
  fillersOnly?: boolean;
}

/**
 * Gives a step what was said about it, unless nothing usable was said. Words that reach a step
 * which is narrated already add to its description and replace nothing of it: what is said after
 * the last click, and what was said before a press that was taken back.
 */
export function applyVoiceCommit(commit: VoiceCommit): void {
  const title = commit.title.trim();
  const aiDescription = commit.description.trim();
  if (commit.fillersOnly || !title || !aiDescription) return;

  const { capturedSteps, updateStep } = captureStore.getState();
  const step =
    commit.target === "last"
      ? capturedSteps.at(-1)
      : commit.eventId
        ? capturedSteps.find(({ id }) => id === commit.eventId)
        : undefined;
  if (!step) return;
  if (step.voiceNarrated && step.aiDescription) {
    updateStep(step.id, { aiDescription: `${step.aiDescription} ${aiDescription}` });
  } else {
    updateStep(step.id, { title, aiDescription, voiceNarrated: true });
  }
}
