import { useEffect, useEffectEvent, useRef, useState } from "react";
import { invoke } from "@/bridge/commands";
import type { PermissionStatus } from "@/bridge/records";
import { readProgress, storeCompleted, storeStepIndex } from "./onboardingProgress";
import {
  initialStepIndex,
  isMacOs,
  isPermissionStep,
  isRequiredStep,
  isStepGranted,
  isWindows,
  lastStepIndex,
  maxReachableStepIndex,
  onboardingStepsFor,
  type PermissionStep,
  type RequiredStep,
  shouldShowOnboarding,
} from "./onboardingSteps";
import {
  logFailure,
  openPrivacySettings,
  probeMicrophone,
  readOnboardingPermissionStatus,
  restartApp,
} from "./permissionCommands";

const POLL_INTERVAL_MS = 1_500;

type OnboardingPhase = "loading" | "visible" | "hidden";

export type OnboardingController = ReturnType<typeof useOnboarding>;

export function useOnboarding() {
  const [phase, setPhase] = useState<OnboardingPhase>("loading");
  const [status, setStatus] = useState<PermissionStatus | null>(null);
  const [stepIndex, setStepIndex] = useState(0);
  const [settingsOpened, setSettingsOpened] = useState(false);
  const [busy, setBusy] = useState(false);
  const [micResult, setMicResult] = useState<string | null>(null);

  const visible = phase === "visible";
  const step = onboardingStepsFor(status?.platform)[stepIndex] ?? "welcome";
  const canContinue = isStepGranted(step, status);
  const maxReachableIndex = maxReachableStepIndex(status);

  useEffect(() => {
    let mounted = true;
    void readOpening().then((opening) => {
      if (!mounted) return;
      setStatus(opening.status);
      setStepIndex(opening.stepIndex ?? 0);
      setPhase(opening.stepIndex === null ? "hidden" : "visible");
    });
    return () => {
      mounted = false;
    };
  }, []);

  useEffect(() => {
    if (!visible) return;
    storeStepIndex(stepIndex);
    setSettingsOpened(false);
  }, [visible, stepIndex]);

  usePolling(visible && isPermissionStep(step), refresh);
  useCaptureInitialisation(visible && isMacOs(status) && isStepGranted("accessibility", status));

  async function refresh() {
    await readOnboardingPermissionStatus().then(setStatus, logFailure("onboarding", "refresh"));
  }

  async function openSettings(pane: PermissionStep) {
    if (await openPrivacySettings("onboarding", pane)) setSettingsOpened(true);
  }

  async function allowRequired(required: RequiredStep) {
    const answer = await invoke(`request_${required}`);
    setStatus(answer);
    if (!isStepGranted(required, answer)) await openSettings(required);
  }

  async function allowMicrophone() {
    if (!isWindows(status)) {
      setMicResult(await invoke("request_microphone_access"));
    } else if ((await invoke("get_permission_status")).microphone === "denied") {
      setMicResult("denied");
      await openSettings("microphone");
    } else {
      setMicResult(await probeMicrophone());
    }
    await refresh();
  }

  async function allowCurrent() {
    if (!isPermissionStep(step)) return;
    setBusy(true);
    const request = isRequiredStep(step) ? allowRequired(step) : allowMicrophone();
    await request.catch(logFailure("onboarding", `request ${step}`));
    setBusy(false);
  }

  return {
    phase,
    status,
    step,
    stepIndex,
    canContinue,
    maxReachableIndex,
    settingsOpened,
    busy,
    micResult,
    next() {
      if (canContinue) setStepIndex(Math.min(stepIndex + 1, lastStepIndex(status)));
    },
    back() {
      setStepIndex(Math.max(stepIndex - 1, 0));
    },
    goTo(index: number) {
      if (index >= 0 && index <= maxReachableIndex) setStepIndex(index);
    },
    skipMicrophone() {
      if (step === "microphone") setStepIndex(lastStepIndex(status));
    },
    allowCurrent,
    openSettings,
    restart: () => restartApp("onboarding"),
    finish() {
      storeCompleted();
      setPhase("hidden");
    },
  };
}

/** The status at start, and the step to open on: null when onboarding is not due. */
async function readOpening() {
  const status = await readOnboardingPermissionStatus().catch(
    logFailure("onboarding", "status check"),
  );
  if (!status) return { status, stepIndex: null };
  const { completed, stepIndex } = readProgress(onboardingStepsFor(status.platform));
  const due = shouldShowOnboarding(status, completed);
  return { status, stepIndex: due ? initialStepIndex(status, completed, stepIndex) : null };
}

/** The user grants permissions in another program, and the system does not tell us. */
function usePolling(active: boolean, refresh: () => void) {
  const poll = useEffectEvent(refresh);
  useEffect(() => {
    if (!active) return;
    const check = () => poll();
    const timer = setInterval(check, POLL_INTERVAL_MS);
    window.addEventListener("focus", check);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", check);
    };
  }, [active]);
}

/** macOS lets the input listener start only once accessibility has been granted. */
function useCaptureInitialisation(allowed: boolean) {
  const done = useRef(false);
  useEffect(() => {
    if (!allowed || done.current) return;
    done.current = true;
    invoke("initialize_capture").catch(logFailure("onboarding", "initialize_capture"));
  }, [allowed]);
}
