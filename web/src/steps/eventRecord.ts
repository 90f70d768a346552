import { asRecord, isRecord } from "@/support/values";

/** What happened in a step. Besides the desktop's own clicks, other recorders' shapes are read. */
export type EventRecord = Record<string, unknown>;

/** The rules take a step or a bare event record alike: a step carries its record as `eventData`. */
export function eventRecordOf(stepOrRecord: unknown): EventRecord {
  const record = asRecord(stepOrRecord);
  return isRecord(record.eventData) ? record.eventData : record;
}

/** The first value that is a non-empty text, else the empty text. */
export function firstText(...values: unknown[]): string {
  return values.find((value): value is string => typeof value === "string" && value !== "") ?? "";
}

/** The kind in upper case; empty when the record names none. */
export function kindOf(stepOrRecord: unknown): string {
  const record = eventRecordOf(stepOrRecord);
  return firstText(record.kind, record.type).trim().toUpperCase();
}

export function fieldNameOf(record: EventRecord): string {
  return firstText(record.field_name, record.fieldName);
}
