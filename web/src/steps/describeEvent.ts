import { cutText } from "@/support/cutText";
import { asRecord, isRecord } from "@/support/values";
import { type EventRecord, eventRecordOf, fieldNameOf, firstText, kindOf } from "./eventRecord";
import { isRawClickDescription, truncateTitle } from "./stepTitles";

/** The title of a click about which nothing more is known. */
export const LAST_FALLBACK_TITLE = "Click";

const MAX_QUOTED_VALUE_LENGTH = 30;
const STARTS_WITH_VERB = /^(click|tap|press)/i;

/** A readable title; empty for a click that has only the native side's own description. */
export function describeCaptureEvent(record: unknown): string {
  if (!isRecord(record)) return "Action";
  const kind = kindOf(record);
  switch (kind) {
    case "CLICK":
      return describeClick(record);
    case "KEYPRESS":
      return `Press ${firstText(record.key, "key")}`;
    case "INPUT":
      return describeInput(record);
    case "SCROLL":
      return "Scroll page";
    case "NAVIGATION":
      return `Navigate to ${pathAndQuery(firstText(record.to_url, record.url, "page"))}`;
    default:
      return describeOther(record, kind);
  }
}

function clickVerb(record: EventRecord): string {
  if (record.button === "right") return "Right-click";
  if (record.button === "middle") return "Middle-click";
  return record.click_count === 2 ? "Double-click" : "Click";
}

function describeClick(record: EventRecord): string {
  const tag = firstText(record.target_tag);
  const subject = firstText(record.description, tag && `on ${tag}`, "element");
  if (isRawClickDescription(subject)) return "";
  return `${clickVerb(record)} ${STARTS_WITH_VERB.test(subject) ? `on "${subject}"` : subject}`;
}

function describeInput(record: EventRecord): string {
  const value = firstText(record.input_value);
  const shown =
    value.length > MAX_QUOTED_VALUE_LENGTH
      ? `${cutText(value, MAX_QUOTED_VALUE_LENGTH)}...`
      : value;
  const typeIn = (field: string) => `Type "${shown}" in ${field}`;
  const fieldName = fieldNameOf(record);
  if (fieldName) return typeIn(fieldName);
  return firstText(record.description, typeIn(firstText(record.target_tag, "field")));
}

function pathAndQuery(address: string): string {
  if (!URL.canParse(address)) return address;
  const { pathname, search } = new URL(address);
  return pathname + search;
}

function describeOther(record: EventRecord, kind: string): string {
  if (record.description) return String(record.description);
  const tag = firstText(record.target_tag);
  if (tag) return `Action on ${tag}`;
  return kind ? kind.charAt(0) + kind.slice(1).toLowerCase() : "Action";
}

/** Clicks and inputs get their title from the service, once their screenshot is there. */
export function isDescribedByService(stepOrRecord: unknown): boolean {
  return ["CLICK", "INPUT"].includes(kindOf(stepOrRecord));
}

export function liveStepTitle(stepOrRecord: unknown): string {
  const { aiTitle, screenshotUploading } = asRecord(stepOrRecord);
  const title = truncateTitle(firstText(aiTitle));
  if (title) return title;
  if (screenshotUploading === true && isDescribedByService(stepOrRecord)) return "";
  return describeCaptureEvent(eventRecordOf(stepOrRecord));
}

export function fallbackStepTitle(record: EventRecord): string | undefined {
  const saysNothing =
    describeCaptureEvent(record) === "" && isRawClickDescription(firstText(record.description));
  return saysNothing ? undefined : liveStepTitle(record) || LAST_FALLBACK_TITLE;
}

export function fallbackStepDescription(
  record: EventRecord,
  aiDescription?: string,
): string | undefined {
  if (aiDescription?.trim()) return aiDescription.trim();
  const description = firstText(record.description);
  return description.trim() && !isRawClickDescription(description) ? description : undefined;
}
