import type { Routes, ServiceRequest } from "./request";

/** The first route that fits, with the decoded segment for which its placeholder stands. */
export function matchRoute(routes: Routes, { method, url }: ServiceRequest) {
  for (const [name, handler] of Object.entries(routes)) {
    const pattern = name.replaceAll(".", "\\.").replace(/:\w+/, "([^/]+)");
    const match = new RegExp(`^${pattern}$`).exec(`${method} ${url.pathname}`);
    if (match) return { name, handler, id: decodeURIComponent(match[1] ?? "") };
  }
  return undefined;
}
