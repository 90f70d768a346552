import { useEffect } from "react";
import { toast } from "sonner";
import { captureStore } from "@/state/captureStore";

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

    const unsubscribe = captureStore.subscribe(
      (state) => state.isCapturing,
      (isCapturing) => {
        if (isCapturing && isHidden()) capturedWhileHidden = true;
      },
    );

    function onVisibilityChange() {
      if (isHidden()) {
        capturedWhileHidden = captureStore.getState().isCapturing;
        return;
      }
      if (!capturedWhileHidden) return;
      capturedWhileHidden = false;
      for (const { id } of toast.getToasts()) toast.dismiss(id);
    }

    document.addEventListener("visibilitychange", onVisibilityChange);
    return () => {
      unsubscribe();
      document.removeEventListener("visibilitychange", onVisibilityChange);
    };
  }, []);
}
