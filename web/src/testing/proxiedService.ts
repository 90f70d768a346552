import type { ProxyRequest, ProxyResponse } from "@/bridge/records";
import { installFakeShell } from "./fakeShell";

export function proxyAnswer(status: number, content_type: string, body: string): ProxyResponse {
  return { status, content_type, body_base64: Buffer.from(body).toString("base64") };
}

export function jsonAnswer(body: unknown, status = 200): ProxyResponse {
  return proxyAnswer(status, "application/json; charset=utf-8", JSON.stringify(body));
}

/** A signed-in shell whose proxy answers by path, and with 404 for any other. */
export function installProxiedService(answers: Record<string, ProxyResponse> = {}) {
  const shell = installFakeShell({
    get_auth_state: () => ({ authenticated: true, user_email: null }),
    get_access_token: () => "secret-token",
    api_proxy_fetch: ({ path }) => answers[path] ?? jsonAnswer({}, 404),
  });
  const sent = () => shell.argsOf("api_proxy_fetch") as ProxyRequest[];
  return {
    shell,
    sent,
    paths: () => sent().map(({ path }) => path),
    lastBody: () => Buffer.from(sent().at(-1)?.bodyBase64 ?? "", "base64").toString(),
  };
}
