import type { TFunction } from "i18next";
import type { StepCountMessage } from "@/bridge/records";
import { voiceShortLabel } from "@/narration/voiceStatus";
import { STEP_LIMIT_TEXT_KEYS, STEP_LIMIT_TEXT_VALUES, stepLimitStage } from "@/steps/stepLimit";

interface BarText {
  text: string;
  tone?: "warning" | "limit";
  tooltip?: string;
}

export function statusLabel(
  t: TFunction,
  steps: StepCountMessage,
  paused: boolean,
  voicePermission: string | undefined,
): BarText {
  const tone = stepLimitStage(steps.limited);
  if (tone === "limit") return { text: t("capture.floatLimitReached"), tone };
  if (paused) return { text: "Paused" };
  if (tone === "warning") return { text: t("capture.floatLimitNear"), tone };
  const voiceTrouble = voiceShortLabel(voicePermission);
  if (voiceTrouble) return { text: voiceTrouble, tone: "warning" };
  return { text: "Recording" };
}

export function stepText(t: TFunction, steps: StepCountMessage): BarText {
  const tone = stepLimitStage(steps.limited);
  if (!tone) return { text: t("documents.steps", { count: steps.count }) };
  return {
    text: t("capture.stepCountOfMax", { ...STEP_LIMIT_TEXT_VALUES, count: steps.limited }),
    tone,
    tooltip: t(STEP_LIMIT_TEXT_KEYS[tone], STEP_LIMIT_TEXT_VALUES),
  };
}
