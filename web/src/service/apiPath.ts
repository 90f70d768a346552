import { getApiBase } from "./addresses";

/** The rules that keep a proxied request below the API base. The native side checks them again. */

export const PATH_NOT_RELATIVE = "API path must be relative";

const URL_SCHEME = /^[a-z][a-z0-9+.-]*:/i;
const DECODING_PASSES = 3;
const FIRST_PRINTABLE = " ";
const DELETE = "\u007f";

export function hasUrlScheme(url: string): boolean {
  return URL_SCHEME.test(url);
}

export function splitApiUrl(
  url: string,
  base = getApiBase(),
): { path: string; query: string | null } {
  const relative = withoutBase(url.trim(), base.replace(/\/$/, ""));
  const rooted = relative.startsWith("/") ? relative : `/${relative}`;
  const queryStart = rooted.indexOf("?");
  const path = queryStart < 0 ? rooted : rooted.slice(0, queryStart);
  const query = queryStart < 0 ? null : rooted.slice(queryStart + 1);
  validateApiPath(path);
  validateApiQuery(query);
  return { path, query };
}

export function validateApiPath(path: string): void {
  const trimmed = path.trim();
  const isRooted = trimmed.startsWith("/") && !trimmed.startsWith("//");
  if (!isRooted || /[?#]/.test(trimmed) || hasForbiddenText(trimmed) || climbsUp(trimmed)) {
    throw new Error(PATH_NOT_RELATIVE);
  }
}

export function validateApiQuery(query: string | null): void {
  if (query && hasForbiddenText(query)) throw new Error(PATH_NOT_RELATIVE);
}

function withoutBase(url: string, base: string): string {
  if (!hasUrlScheme(url) && !url.startsWith("//")) return url;
  if (url === base || url.startsWith(`${base}/`) || url.startsWith(`${base}?`)) {
    return url.slice(base.length);
  }
  throw new Error(PATH_NOT_RELATIVE);
}

function hasForbiddenText(text: string): boolean {
  const isControl = (character: string) => character < FIRST_PRINTABLE || character === DELETE;
  return text.includes("\\") || text.includes("://") || [...text].some(isControl);
}

/** Servers differ in how often they decode a path, so ".." is sought under several layers. */
function climbsUp(path: string): boolean {
  let text = path;
  for (let pass = 0; pass < DECODING_PASSES; pass++) {
    const segments = text.toLowerCase().split("/");
    if (segments.includes("..") || segments.includes("%2e%2e")) return true;
    try {
      text = decodeURIComponent(text);
    } catch {
      return false;
    }
  }
  return text.split("/").includes("..");
}
