import { asNumber, asRecord, asText, isRecord } from "@/support/values";

const UNEXPLAINED_ERROR = "An error occurred";

const responseOf = (error: unknown) => asRecord(asRecord(error).response);

/** The HTTP status of a failed request; none when the service never answered. */
export function failureStatus(error: unknown): number | undefined {
  return asNumber(responseOf(error).status);
}

/** What the service answered to a failed request. */
export function failureBody(error: unknown): unknown {
  return responseOf(error).data;
}

/** The non-empty `message` of an error or of a record that describes one. */
export function messageOf(value: unknown): string | undefined {
  return asText(asRecord(value).message) || undefined;
}

export function extractApiErrorMessage(error: unknown): string {
  // A native command fails with its own text, which says more than any fallback.
  if (typeof error === "string" && error.trim()) return error;
  const body = asRecord(failureBody(error));
  if (isRecord(body.error)) return messageOf(body.error) ?? UNEXPLAINED_ERROR;
  if (body.success === false && body.error) return asText(body.error) ?? UNEXPLAINED_ERROR;
  return messageOf(body) ?? messageOf(error) ?? "An unexpected error occurred";
}
