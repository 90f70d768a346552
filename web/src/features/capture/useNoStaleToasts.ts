import { useEffect } from "react";
import { toast } from "sonner";
import { captureStore } from "@/state/captureStore";

type ToastId = ReturnType<typeof toast>;

const isHidden = () => document.visibilityState === "hidden";

/**
 * The main window is hidden for the whole capture, and the toaster's timers stand still while it
 * is. What was raised meanwhile (the capture's start, the step limit, a screenshot that failed)
 * was true then, and would appear over the finished guide. The bar shows the count and the limit
 * while the window is hidden, and the saved guide says which steps lack a picture, so these
 * messages go when the window comes back.
 */
export function useNoStaleToasts(): void {
  useEffect(() => {
    let capturedWhileHidden = false;
    // What a capture that ended out of sight leaves; later news, such as its outcome, is not stale.
    let leftByCapture: Set<ToastId> | undefined;

    const unsubscribe = captureStore.subscribe(
      (state) => state.isCapturing,
      (isCapturing) => {
        if (!isHidden()) return;
        if (isCapturing) capturedWhileHidden = true;
        else if (capturedWhileHidden) leftByCapture = shownToasts();
      },
    );

    function onVisibilityChange() {
      if (isHidden()) {
        capturedWhileHidden = captureStore.getState().isCapturing;
        leftByCapture = undefined;
        return;
      }
      if (!capturedWhileHidden) return;
      for (const id of leftByCapture ?? shownToasts()) toast.dismiss(id);
      capturedWhileHidden = false;
      leftByCapture = undefined;
    }

    document.addEventListener("visibilitychange", onVisibilityChange);
    return () => {
      unsubscribe();
      document.removeEventListener("visibilitychange", onVisibilityChange);
    };
  }, []);
}

function shownToasts(): Set<ToastId> {
  return new Set(toast.getToasts().map(({ id }) => id));
}
