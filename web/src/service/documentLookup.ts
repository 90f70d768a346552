import { invoke } from "@/bridge/commands";
import { getApiBase, pathSegment } from "./addresses";
import { bearerHeader } from "./apiClient";
import { proxyFetch } from "./apiProxy";
import { type DocumentRecord, mapDocument, mergeVideoFieldsFromPrimary } from "./documentRecord";
import { dataOrBody } from "./envelope";
import { JSON_TYPE } from "./requestBody";

/**
 * A search can name a guide that is not in the user's library, so up to three routes are tried. A
 * refusal on one of them is no reason to sign out, which is why this goes around `apiClient`.
 */
export async function getDocument(id: string, includeSteps = true): Promise<DocumentRecord> {
  const segment = pathSegment(id);
  const token = await invoke("get_access_token");

  let found = await tryRoute(`/documents/${segment}?includeSteps=${includeSteps}`, token);
  if (includeSteps && token) found ??= await tryRoute(`/ai-assistant/documents/${segment}`, token);
  if (found && (!includeSteps || hasSteps(found))) return found;

  const teachMePath = `/public/ai-assistant/documents/${segment}/teach-me`;
  const publicCopy = includeSteps ? await tryRoute(teachMePath, null) : null;
  if (found && publicCopy && hasSteps(publicCopy)) {
    return mergeVideoFieldsFromPrimary(found, publicCopy);
  }
  const document = found ?? publicCopy;
  if (!document) throw new Error("Document not found or not available");
  return document;
}

async function tryRoute(path: string, token: string | null): Promise<DocumentRecord | null> {
  const url = `${getApiBase()}${path}`;
  const headers = { "Content-Type": JSON_TYPE, ...bearerHeader(token) };
  const response = await proxyFetch(url, { headers });
  if (response.ok) return mapDocument(dataOrBody(await response.json()));
  console.warn(`[documentService] ${url} answered ${response.status}`);
  return null;
}

function hasSteps({ steps }: DocumentRecord): boolean {
  return Array.isArray(steps) && steps.length > 0;
}
