import { usePageEvent } from "@/support/pageEvents";
import { completeCapture } from "./completeCapture";
import { useCompletionStore } from "./completionStore";

/** Completes the capture when the footer or the floating bar asks for it. */
export function useCaptureCompletion() {
  const isCompleting = useCompletionStore((state) => state.isOpen && state.errorMessage === null);
  usePageEvent("completeCapture", completeCapture);
  return { isCompleting, completeCapture };
}
