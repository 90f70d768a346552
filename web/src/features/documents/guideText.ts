import { parseDate } from "@/support/dates";

const GENERIC_CAPTURE_DESCRIPTION = /^captured \d+ steps?( on .+)?$/i;

/** Such a description says nothing that the steps line does not say already. */
export function isGenericCaptureDescription(description: string): boolean {
  return GENERIC_CAPTURE_DESCRIPTION.test(description.trim());
}

export function formatCreationDate(createdAt: string | undefined): string | undefined {
  return parseDate(createdAt)?.toLocaleDateString("en-US", {
    month: "short",
    day: "numeric",
    year: "numeric",
  });
}
