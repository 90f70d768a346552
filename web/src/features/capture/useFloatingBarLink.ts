import { useEffect } from "react";
import { toast } from "sonner";
import { appendAppLog } from "@/bridge/appLog";
import { emitTo, subscribe, useShellEvent } from "@/bridge/events";
import type { StepCountMessage } from "@/bridge/records";
import { endVoiceSessionBounded } from "@/narration/voiceSession";
import { captureStore } from "@/state/captureStore";
import { countCountableSteps, countVisibleSteps } from "@/steps/stepLimit";
import { dispatchPageEvent } from "@/support/pageEvents";
import { dropCapture } from "./captureLifecycle";

const COMPLETE_GUARD_MS = 3_000;

let completeRequestGuard = false;

/** Keeps the floating bar's step count current and carries out what its buttons ask for. */
export function useFloatingBarLink(): void {
  useEffect(reportStepCounts, []);
  useShellEvent("capture-discard-requested", discardOnRequest);
  useShellEvent("capture-complete-requested", completeOnRequest);
}

function reportStepCounts(): () => void {
  let lastSent: StepCountMessage | undefined;

  function sendStepCount({ evenIfUnchanged = false } = {}) {
    const steps = captureStore.getState().capturedSteps;
    const counts = { count: countVisibleSteps(steps), limited: countCountableSteps(steps) };
    const unchanged = counts.count === lastSent?.count && counts.limited === lastSent.limited;
    if (unchanged && !evenIfUnchanged) return;
    lastSent = counts;
    // The bar may be switched off.
    emitTo("capture-float", "capture-step-count", counts).catch(() => {});
  }

  sendStepCount();
  const subscriptions = [
    captureStore.subscribe(
      (state) => state.capturedSteps,
      () => sendStepCount(),
    ),
    subscribe("capture-step-count-request", () => sendStepCount({ evenIfUnchanged: true })),
  ];
  return () => {
    for (const unsubscribe of subscriptions) unsubscribe();
  };
}

/** The bar stops the recording itself. */
function discardOnRequest(): void {
  void appendAppLog("[ui] received capture-discard-requested from float");
  void endVoiceSessionBounded();
  dropCapture();
  toast.success("Capture discarded");
}

function completeOnRequest(): void {
  if (completeRequestGuard) {
    void appendAppLog("[ui] capture-complete-requested ignored (already dispatching)");
    return;
  }
  completeRequestGuard = true;
  void appendAppLog("[ui] received capture-complete-requested from float");
  dispatchPageEvent("completeCapture");
  setTimeout(() => {
    completeRequestGuard = false;
  }, COMPLETE_GUARD_MS);
}
