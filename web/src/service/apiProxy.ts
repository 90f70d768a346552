import { invoke } from "@/bridge/commands";
import type { ProxyRequest, ProxyResponse } from "@/bridge/records";
import { SHELL_SCHEME } from "@/bridge/shellObject";
import { decodeBase64 } from "@/support/base64";
import { splitApiUrl, validateApiPath, validateApiQuery } from "./apiPath";
import { declaredContentType, encodeRequestBody } from "./requestBody";

const BAD_GATEWAY = 502;
const STATUSES_WITHOUT_BODY = [204, 205, 304];

/** Under the shell's own scheme the page has no web origin, so the native side sends for it. */
export function isProxyMode(): boolean {
  return globalThis.location?.protocol === `${SHELL_SCHEME}:`;
}

export async function invokeApiProxy(request: ProxyRequest): Promise<ProxyResponse> {
  validateApiPath(request.path);
  validateApiQuery(request.query);
  return invoke("api_proxy_fetch", request);
}

/** `fetch` for either mode. Unlike `apiClient` it neither identifies the device nor handles a 401. */
export async function proxyFetch(
  url: string,
  options: Pick<RequestInit, "method" | "headers" | "body"> = {},
): Promise<Response> {
  if (!isProxyMode()) return fetch(url, options);

  // The web view would send the declared type without a body as well, so the proxy does too.
  const headers = Object.fromEntries(new Headers(options.headers));
  const answer = await invokeApiProxy({
    method: (options.method ?? "GET").toUpperCase(),
    ...splitApiUrl(url),
    ...(options.body == null
      ? { contentType: declaredContentType(headers), bodyBase64: null }
      : await encodeRequestBody(options.body, headers)),
  });
  const hasBody = !STATUSES_WITHOUT_BODY.includes(answer.status);
  return new Response(hasBody ? decodeBase64(answer.body_base64) : null, {
    status: answer.status || BAD_GATEWAY,
    headers: contentTypeHeader(answer),
  });
}

export function contentTypeHeader({ content_type }: ProxyResponse): Record<string, string> {
  return content_type ? { "content-type": content_type } : {};
}
