import type { Reply } from "./reply";

/** The field of an answer that carries the filler. The pages read no field of that name. */
export const PADDING_KEY = "padding";

/**
 * The same JSON answer, with texts from `filler` under a field of its own until the body has at
 * least `bytes`. An answer that is not a JSON object is left as it is: there is nowhere to add.
 */
export function padded(reply: Reply, bytes: number, filler: () => string): Reply {
  const record = jsonRecordOf(reply);
  if (!record) return reply;
  const body = JSON.stringify(record);
  const padding: string[] = [];
  // Each text costs its JSON form and a comma; the field's name and brackets fit in the margin.
  let size = Buffer.byteLength(body) + PADDING_KEY.length + 8;
  while (size < bytes) {
    const text = filler();
    padding.push(text);
    size += Buffer.byteLength(JSON.stringify(text)) + 1;
  }
  return { ...reply, body: JSON.stringify({ ...record, [PADDING_KEY]: padding }) };
}

export function jsonRecordOf({ contentType = "", body }: Reply): Record<string, unknown> | null {
  if (!contentType.startsWith("application/json") || typeof body !== "string") return null;
  const parsed: unknown = JSON.parse(body);
  return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)
    ? (parsed as Record<string, unknown>)
    : null;
}
