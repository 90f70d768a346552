import { asRecord, asText } from "@/support/values";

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

/** Throws when an answer with a successful status reports a failure in its envelope. */
export function throwIfRefused(body: unknown, fallbackMessage: string): void {
  const { success, error } = asRecord(body);
  if (success === false && error) {
    throw new Error(asText(asRecord(error).message) || fallbackMessage);
  }
}
