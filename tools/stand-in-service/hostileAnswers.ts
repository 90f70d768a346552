import type { HostileTexts } from "./hostileTexts";
import { jsonRecordOf } from "./padding";
import type { Reply } from "./reply";

/**
 * The fields that the pages show as text. Names, ids and addresses are left alone, so that the
 * pages can still find their way; workspace names come hostile from the library instead.
 */
const SHOWN_TEXTS = new Set(["title", "description", "summary", "aiDescription", "workspaceName"]);

/** The same JSON answer with a fresh hostile text in each shown text field, however deep. */
export function withHostileTexts(reply: Reply, texts: HostileTexts): Reply {
  const record = jsonRecordOf(reply);
  return record ? { ...reply, body: JSON.stringify(rewrite(record, texts)) } : reply;
}

function rewrite(value: unknown, texts: HostileTexts): unknown {
  if (Array.isArray(value)) return value.map((each) => rewrite(each, texts));
  if (typeof value !== "object" || value === null) return value;
  const fields = Object.entries(value).map(([key, field]) => [
    key,
    SHOWN_TEXTS.has(key) && typeof field === "string" ? texts.next() : rewrite(field, texts),
  ]);
  return Object.fromEntries(fields);
}
