import { asRecord, asText, isRecord } from "@/support/values";

/** The service answers with an envelope `{ success, data, error }` or with a bare body. */

export function dataOrBody(body: unknown): unknown {
  return asRecord(body).data || body;
}

export function dataUnlessNull(body: unknown): unknown {
  return asRecord(body).data ?? body;
}

export function objectData(body: unknown): unknown {
  const { data } = asRecord(body);
  return typeof data === "object" && data !== null ? data : body;
}

export function successData(body: unknown): unknown {
  const envelope = asRecord(body);
  return envelope.success === true && "data" in envelope ? envelope.data : body;
}

/**
 * Throws unless the answer is a record that reports no failure: an empty body, or one that could
 * not be read as JSON, is no more an acceptance than `success` false.
 */
export function acceptedBody(body: unknown, fallbackMessage: string): Record<string, unknown> {
  const { success, error, message } = asRecord(body);
  // JSON that cannot be read reaches the caller as the bytes that were received.
  if (isRecord(body) && !(body instanceof Blob) && success !== false) return body;
  const explained = asText(asRecord(error).message) || asText(error) || asText(message);
  throw new Error(explained?.trim() ? explained : fallbackMessage);
}

/** Throws when an answer with a successful status reports a failure in its envelope. */
export function throwIfRefused(body: unknown, fallbackMessage: string): void {
  const { success, error } = asRecord(body);
  if (success === false && error) {
    throw new Error(asText(asRecord(error).message) || fallbackMessage);
  }
}
