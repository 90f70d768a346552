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
  // JSON that cannot be read reaches the caller as the bytes that were received.
  if (isRecord(body) && !(body instanceof Blob) && body.success !== false) return body;
  throw refusal(body, fallbackMessage);
}

/**
 * Throws only when the answer says `success` false. For an operation whose answer carries nothing
 * that is read: a successful status without a body, or with one that is not JSON, is the service's
 * word that it has done it.
 */
export function throwIfNotDone(body: unknown, fallbackMessage: string): void {
  if (asRecord(body).success === false) throw refusal(body, fallbackMessage);
}

function refusal(body: unknown, fallbackMessage: string): Error {
  const { error, message } = asRecord(body);
  const explained = asText(asRecord(error).message) || asText(error) || asText(message);
  return new Error(explained?.trim() ? explained : fallbackMessage);
}

/** Throws when an answer with a successful status reports a failure in its envelope. */
export function throwIfRefused(body: unknown, fallbackMessage: string): void {
  const { success, error } = asRecord(body);
  if (success === false && error) {
    throw new Error(asText(asRecord(error).message) || fallbackMessage);
  }
}
