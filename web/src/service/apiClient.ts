import axios, { type AxiosRequestConfig, isAxiosError } from "axios";
import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { errorText } from "@/support/errorText";
import { getApiBase } from "./addresses";
import { failureStatus } from "./apiError";
import { isProxyMode } from "./apiProxy";
import { decideAuthRetry, REFRESH_PATH } from "./authRetry";
import { proxyTransport } from "./proxyTransport";
import { JSON_TYPE } from "./requestBody";
import { getDesktopAnalyticsViewerId } from "./viewerId";

interface RequestOptions {
  params?: object;
  /** A null value removes a default header. */
  headers?: Record<string, string | null>;
  responseType?: "blob";
}

interface ApiRequest extends RequestOptions {
  method: "GET" | "POST" | "PUT" | "PATCH" | "DELETE";
  url: string;
  data?: unknown;
  /** Set when the request is sent again after a refresh. */
  _retry?: boolean;
}

const DEVICE_HEADER = "X-Quillora-Device-Id";
const SIGN_IN_PATHS = ["/auth/signin", "/auth/signup", REFRESH_PATH, "/auth/desktop/exchange"];

const transport: AxiosRequestConfig = isProxyMode() ? { adapter: proxyTransport } : {};
const http = axios.create({
  baseURL: getApiBase(),
  headers: { "Content-Type": JSON_TYPE },
  ...transport,
});

const withoutBody = (method: ApiRequest["method"]) => (url: string, options?: RequestOptions) =>
  send({ method, url, ...options });

const withBody =
  (method: ApiRequest["method"]) => (url: string, data?: unknown, options?: RequestOptions) =>
    send({ method, url, data, ...options });

/** Takes paths relative to the API base, and answers the body, which the caller must check. */
export const apiClient = {
  get: withoutBody("GET"),
  post: withBody("POST"),
  put: withBody("PUT"),
  patch: withBody("PATCH"),
  delete: withoutBody("DELETE"),
};

async function send(request: ApiRequest): Promise<unknown> {
  try {
    const headers = { ...request.headers, ...deviceHeader(), ...(await authHeader(request)) };
    const response = await http.request({ ...request, headers });
    void appendAppLog(`[api] ← ${response.status} ${describe(request)}`);
    return response.data;
  } catch (error) {
    const status = failureStatus(error);
    const description = isAxiosError(error) ? describe(request) : "?";
    void appendAppLog(`[api] ← ${status ?? "ERR"} ${description} ${errorText(error)}`);

    const failure = { status, url: request.url, alreadyRetried: request._retry === true };
    const decision = await decideAuthRetry(failure).catch((refreshFailure: unknown) => {
      void appendAppLog(`[api] refresh failed, still signed in: ${errorText(refreshFailure)}`);
      throw refreshFailure;
    });
    if (decision === "reject") throw error;
    return send({ ...request, _retry: true });
  }
}

function deviceHeader(): Record<string, string> {
  const viewerId = getDesktopAnalyticsViewerId();
  return viewerId ? { [DEVICE_HEADER]: viewerId } : {};
}

/** The token is read anew for every attempt, so a retry carries the refreshed one. */
async function authHeader(request: ApiRequest): Promise<Record<string, string>> {
  const log = (note: string) => void appendAppLog(`[api] → ${describe(request)} ${note}`);
  if (SIGN_IN_PATHS.some((path) => request.url.includes(path))) {
    log("(no auth header)");
    return {};
  }
  const token = await invoke("get_access_token");
  log(token ? `auth=Bearer… (len=${token.length})` : "auth=MISSING");
  return bearerHeader(token);
}

export function bearerHeader(token: string | null): Record<string, string> {
  return token ? { Authorization: `Bearer ${token}` } : {};
}

function describe({ method, url }: ApiRequest): string {
  return `${method} ${url}`;
}
