/** Bytes become call arguments a slice at a time: a whole screenshot would overflow the stack. */
const SLICE_LENGTH = 32_768;

export function encodeBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += SLICE_LENGTH) {
    const slice = bytes.subarray(start, start + SLICE_LENGTH);
    binary += Reflect.apply(String.fromCharCode, undefined, slice);
  }
  return btoa(binary);
}

/** Throws for a text that is not base64. */
export function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
  return bytes;
}
