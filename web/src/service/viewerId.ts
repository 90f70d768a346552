import { readStoredText, writeStoredText } from "@/support/localStore";

const VIEWER_ID_KEY = "quillora.analytics.viewer-id";
const VERSION_4_UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/i;

/** Null where the id cannot be kept: a new one each time would count one device as many. */
export function getDesktopAnalyticsViewerId(): string | null {
  const stored = readStoredText(VIEWER_ID_KEY);
  if (stored !== null && VERSION_4_UUID.test(stored)) return stored;
  const created = crypto.randomUUID();
  return writeStoredText(VIEWER_ID_KEY, created) ? created : null;
}
