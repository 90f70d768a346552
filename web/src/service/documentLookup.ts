import { invoke } from "@/bridge/commands";
import { isRecord } from "@/support/values";
import { getApiBase, pathSegment } from "./addresses";
import { bearerHeader } from "./apiClient";
import { proxyFetch } from "./apiProxy";
import { decideAuthRetry } from "./authRetry";
import { type DocumentRecord, mapDocument, mergeVideoFieldsFromPrimary } from "./documentRecord";
import { dataOrBody } from "./envelope";
import { JSON_TYPE } from "./requestBody";

/**
 * A search can name a guide that is not in the user's library, so up to three routes are tried. A
 * refusal on one of them is no reason to sign out, which is why this goes around `apiClient`.
 */
export async function getDocument(id: string, includeSteps = true): Promise<DocumentRecord> {
  const segment = pathSegment(id);
  const ownPath = `/documents/${segment}?includeSteps=${includeSteps}`;
  const { response, token } = await requestWithLiveToken(ownPath);

  let found = await readDocument(ownPath, response);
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

/** An expired token must not pass for a missing guide, so a 401 earns the shared refresh. */
async function requestWithLiveToken(path: string) {
  const attempt = async () => {
    const token = await invoke("get_access_token");
    return { token, response: await request(path, token) };
  };
  const first = await attempt();
  const failure = { status: first.response.status, url: path, alreadyRetried: false };
  return first.token && (await decideAuthRetry(failure)) === "retry" ? attempt() : first;
}

async function tryRoute(path: string, token: string | null): Promise<DocumentRecord | null> {
  return readDocument(path, await request(path, token));
}

function request(path: string, token: string | null): Promise<Response> {
  const headers = { "Content-Type": JSON_TYPE, ...bearerHeader(token) };
  return proxyFetch(`${getApiBase()}${path}`, { headers });
}

/** A refusal, or an answer that is no document, must not be drawn as an empty guide. */
async function readDocument(path: string, response: Response): Promise<DocumentRecord | null> {
  const body: unknown = response.ok ? await response.json() : null;
  if (isRecord(body) && body.success !== false) return mapDocument(dataOrBody(body));
  console.warn(`[documentService] ${getApiBase()}${path} answered ${response.status}`);
  return null;
}

function hasSteps({ steps }: DocumentRecord): boolean {
  return Array.isArray(steps) && steps.length > 0;
}
