import axios, {
  AxiosError,
  type AxiosResponse,
  type InternalAxiosRequestConfig,
  isAxiosError,
} from "axios";
import type { ProxyRequest, ProxyResponse } from "@/bridge/records";
import { decodeBase64 } from "@/support/base64";
import { getApiBase } from "./addresses";
import { messageOf } from "./apiError";
import { hasUrlScheme, PATH_NOT_RELATIVE, splitApiUrl } from "./apiPath";
import { contentTypeHeader, invokeApiProxy } from "./apiProxy";
import { BINARY_TYPE, BODY_TOO_LARGE, encodeRequestBody, JSON_TYPE } from "./requestBody";

type Config = InternalAxiosRequestConfig;

const { ERR_BAD_REQUEST, ERR_BAD_RESPONSE, ERR_NETWORK } = AxiosError;
const JSON_CONTENT = /application\/json|\+json/i;

/**
 * Sends a request through the native side, and answers and fails as the web view's own transport
 * would. Of the headers only the content type travels: the native side adds the bearer token.
 */
export async function proxyTransport(config: Config): Promise<AxiosResponse> {
  const request = await toProxyRequest(config);
  const answer = await invokeApiProxy(request).catch((error) => {
    throw clientError(error, "Network Error", ERR_NETWORK, config);
  });
  return checkStatus({
    data: answerData(answer, config.responseType === "blob"),
    status: answer.status,
    statusText: String(answer.status),
    headers: contentTypeHeader(answer),
    config,
    request: {},
  });
}

async function toProxyRequest(config: Config): Promise<ProxyRequest> {
  const target = splitTarget(config);
  const body = await encodeRequestBody(config.data, config.headers).catch((error) => {
    throw clientError(error, BODY_TOO_LARGE, ERR_BAD_REQUEST, config);
  });
  return { method: (config.method ?? "GET").toUpperCase(), ...target, ...body };
}

function splitTarget(config: Config): Pick<ProxyRequest, "path" | "query"> {
  const base = config.baseURL && hasUrlScheme(config.baseURL) ? config.baseURL : getApiBase();
  try {
    return splitApiUrl(axios.getUri(config), base);
  } catch (error) {
    throw clientError(error, PATH_NOT_RELATIVE, ERR_BAD_REQUEST, config);
  }
}

function clientError(cause: unknown, fallbackMessage: string, code: string, config: Config) {
  if (isAxiosError(cause)) return cause;
  return new AxiosError(messageOf(cause) ?? fallbackMessage, code, config);
}

function answerData(answer: ProxyResponse, wantsBlob: boolean): unknown {
  const bytes = decodeBase64(answer.body_base64);
  if (wantsBlob || !JSON_CONTENT.test(answer.content_type)) {
    return new Blob([bytes], { type: answer.content_type.split(";")[0]?.trim() || BINARY_TYPE });
  }
  if (bytes.length === 0) return null;
  try {
    return JSON.parse(new TextDecoder().decode(bytes));
  } catch {
    return new Blob([bytes], { type: JSON_TYPE });
  }
}

function checkStatus(response: AxiosResponse): AxiosResponse {
  const { status, config, request } = response;
  if (!status || !config.validateStatus || config.validateStatus(status)) return response;
  const code = status >= 400 && status < 500 ? ERR_BAD_REQUEST : ERR_BAD_RESPONSE;
  const message = `Request failed with status code ${status}`;
  throw new AxiosError(message, code, config, request, response);
}
