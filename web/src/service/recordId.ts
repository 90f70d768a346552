import { asText, isFiniteNumber } from "@/support/values";

/** The service sends an id as a text or as a number; the pages always hold a non-empty text. */
export function asId(value: unknown): string | undefined {
  return isFiniteNumber(value) ? String(value) : asText(value) || undefined;
}
