/** A leading "http://" or "https://". */
export const WEB_SCHEME = /^https?:\/\//i;

export function parseUrl(text: string): URL | undefined {
  return URL.canParse(text) ? new URL(text) : undefined;
}
