/** Local storage that never throws: what cannot be read is absent, and a write says if it held. */

export function readStoredText(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function parseStoredJson(text: string | null): unknown {
  try {
    return JSON.parse(text ?? "null");
  } catch {
    return null;
  }
}

export function readStoredJson(key: string): unknown {
  return parseStoredJson(readStoredText(key));
}

/** Stores a text, or removes the key for `null`. */
export function writeStoredText(
  key: string,
  text: string | null,
  onFailure?: (error: unknown) => void,
): boolean {
  try {
    if (text === null) localStorage.removeItem(key);
    else localStorage.setItem(key, text);
    return true;
  } catch (error) {
    onFailure?.(error);
    return false;
  }
}
