import type { ProxyRequest } from "@/bridge/records";
import { encodeBase64 } from "@/support/base64";
import { asText } from "@/support/values";
import { readBlobBytes } from "./blobBytes";

/** A request's body in the form in which it can cross the bridge. */
type EncodedBody = Pick<ProxyRequest, "contentType" | "bodyBase64">;

export const BODY_TOO_LARGE = "Request body exceeds 32 MB";
export const JSON_TYPE = "application/json";
export const BINARY_TYPE = "application/octet-stream";

const MAX_BODY_BYTES = 32 * 1024 * 1024;
const MULTIPART_TYPE = "multipart/form-data";

const utf8 = (text: string) => new TextEncoder().encode(text);

export async function encodeRequestBody(
  body: unknown,
  headers: Record<string, unknown>,
): Promise<EncodedBody> {
  if (body === undefined || body === null || body === "") {
    return { contentType: null, bodyBase64: null };
  }
  if (body instanceof FormData) return encodeMultipart(body);

  const declaredType = declaredContentType(headers);
  if (body instanceof Blob) return encode(body.type || declaredType, await readBlobBytes(body));
  if (body instanceof ArrayBuffer) return encode(declaredType, new Uint8Array(body));
  if (ArrayBuffer.isView(body)) {
    return encode(declaredType, new Uint8Array(body.buffer, body.byteOffset, body.byteLength));
  }
  if (typeof body === "string") {
    const fitsText = declaredType !== null && !declaredType.includes(MULTIPART_TYPE);
    return encode(fitsText ? declaredType : JSON_TYPE, utf8(body));
  }
  if (typeof body === "object") return encode(JSON_TYPE, utf8(JSON.stringify(body)));
  return { contentType: declaredType, bodyBase64: null };
}

async function encodeMultipart(form: FormData): Promise<EncodedBody> {
  const boundary = `----QuilloraBoundary${crypto.randomUUID().replaceAll("-", "")}`;
  const body = new BoundedBytes();
  for (const [name, value] of form) {
    body.append(utf8(`--${boundary}\r\n${partHeaders(name, value)}\r\n\r\n`));
    body.append(typeof value === "string" ? utf8(value) : await readBlobBytes(value));
    body.append(utf8("\r\n"));
  }
  body.append(utf8(`--${boundary}--\r\n`));
  return encode(`${MULTIPART_TYPE}; boundary=${boundary}`, body.joined());
}

function partHeaders(name: string, value: FormDataEntryValue): string {
  const disposition = `Content-Disposition: form-data; name="${cleaned(name)}"`;
  if (typeof value === "string") return disposition;
  const fileName = cleaned(value.name || "blob");
  const type = cleaned(value.type || BINARY_TYPE);
  return `${disposition}; filename="${fileName}"\r\nContent-Type: ${type}`;
}

/** Without the characters by which a name could end its header or begin another. */
function cleaned(text: string): string {
  return text.replace(/[\r\n";\\]/g, "");
}

export function declaredContentType(headers: Record<string, unknown>): string | null {
  const type = asText(headers["Content-Type"] ?? headers["content-type"]);
  return type?.trim() ? type : null;
}

function encode(contentType: string | null, bytes: Uint8Array): EncodedBody {
  checkBodyLength(bytes.length);
  return { contentType, bodyBase64: encodeBase64(bytes) };
}

function checkBodyLength(length: number): void {
  if (length > MAX_BODY_BYTES) throw new Error(BODY_TOO_LARGE);
}

/** Collects the pieces of a body, and gives up at the one that passes the limit. */
class BoundedBytes {
  private readonly pieces: { offset: number; bytes: Uint8Array }[] = [];
  private length = 0;

  append(bytes: Uint8Array): void {
    checkBodyLength(this.length + bytes.length);
    this.pieces.push({ offset: this.length, bytes });
    this.length += bytes.length;
  }

  joined(): Uint8Array {
    const whole = new Uint8Array(this.length);
    for (const { offset, bytes } of this.pieces) whole.set(bytes, offset);
    return whole;
  }
}
