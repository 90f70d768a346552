import { t } from "@/i18n/i18n";
import type { DocumentStepRecord } from "@/service/documentRecord";
import { type Point, relativeClickPoint } from "@/steps/clickPoint";
import { type EventRecord, firstText, kindOf } from "@/steps/eventRecord";
import { asText } from "@/support/values";

const BADGE_KEYS: Record<string, string> = {
  CLICK: "capture.badgeClick",
  INPUT: "capture.badgeInput",
  TYPE: "capture.badgeInput",
  KEYPRESS: "chrome.keyPress",
  KEYBOARD: "chrome.keyPress",
  NAVIGATE: "capture.badgeNav",
  NAVIGATION: "capture.badgeNav",
};

export function stepKindBadge(event: EventRecord): string {
  const key = BADGE_KEYS[kindOf(event)];
  return key ? t(`extension:${key}`) : firstText(event.kind, event.type, "unknown");
}

export function stepDescriptionText(step: DocumentStepRecord): string | undefined {
  return [step.aiDescription, step.instruction, asText(step.eventData?.description)]
    .map((text) => text?.trim())
    .find(Boolean);
}

export function stepClickPoint(step: DocumentStepRecord): Point | undefined {
  return step.eventData && relativeClickPoint(step.eventData);
}
