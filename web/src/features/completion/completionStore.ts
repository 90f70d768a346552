import { createStore, useStore } from "zustand";

type RowState = "pending" | "active" | "done";

interface CompletionProgress {
  step1: RowState;
  step2: RowState;
  step3: RowState;
  showRedirectHint: boolean;
}

interface CompletionState extends CompletionProgress {
  isOpen: boolean;
  mode: "document" | null;
  errorMessage: string | null;
  onRetry: (() => void) | null;

  open(mode: "document"): void;
  setStepStates(progress: Partial<CompletionProgress>): void;
  setError(message: string, onRetry: (() => void) | null): void;
  clearError(): void;
  close(): void;
}

const CLOSED = {
  isOpen: false,
  mode: null,
  step1: "done",
  step2: "active",
  step3: "pending",
  showRedirectHint: false,
  errorMessage: null,
  onRetry: null,
} as const;

/** What the completion overlay shows. */
export const completionStore = createStore<CompletionState>()((set) => ({
  ...CLOSED,
  open: (mode) => set({ ...CLOSED, isOpen: true, mode }),
  setStepStates: (progress) => set(progress),
  setError: (errorMessage, onRetry) => set({ errorMessage, onRetry }),
  clearError: () => set({ errorMessage: null, onRetry: null }),
  close: () => set(CLOSED),
}));

export function useCompletionStore<Selected>(
  selector: (state: CompletionState) => Selected,
): Selected {
  return useStore(completionStore, selector);
}

export function progressPercent(progress: CompletionProgress): number {
  if (progress.step3 === "done" || progress.showRedirectHint) return 100;
  if (progress.step3 === "active") return 88;
  if (progress.step2 === "done") return 72;
  if (progress.step2 === "active") return 55;
  return progress.step1 === "done" ? 40 : 22;
}
