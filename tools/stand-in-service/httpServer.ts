import { once } from "node:events";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { buffer } from "node:stream/consumers";
import type { Outcome } from "./faults";
import { ServiceRequest } from "./request";

const HOST = "127.0.0.1";

/** Pages in direct mode call the API from an origin of their own. */
const CORS_HEADERS = {
  "access-control-allow-origin": "*",
  "access-control-allow-methods": "GET, POST, PUT, PATCH, DELETE",
  "access-control-allow-headers": "Authorization, Content-Type, X-Quillora-Device-Id",
};

type Answerer = (request: ServiceRequest) => Promise<Outcome>;

export async function listenOnLoopback(port: number, answer: Answerer) {
  const server = createServer();
  await once(server.listen(port, HOST), "listening");
  const origin = `http://${HOST}:${(server.address() as AddressInfo).port}`;

  server.on("request", (incoming, response) => {
    serve(origin, incoming, response, answer).catch(() => response.destroy());
  });

  async function close(): Promise<void> {
    const closed = once(server.close(), "close");
    server.closeAllConnections();
    await closed;
  }
  return { origin, close };
}

async function serve(
  origin: string,
  incoming: IncomingMessage,
  response: ServerResponse,
  answer: Answerer,
): Promise<void> {
  const { method = "GET", url = "/", headers } = incoming;
  const cors = url.startsWith("/api/") ? CORS_HEADERS : {};
  if (method === "OPTIONS") {
    response.writeHead(204, cors).end();
    return;
  }

  const request = new ServiceRequest(
    method,
    new URL(origin + url),
    headers,
    await buffer(incoming),
  );
  const { status, contentType, body = "", cutShort, hangUp } = await answer(request);
  if (hangUp) {
    response.destroy();
    return;
  }
  const bytes = Buffer.from(body);
  response.writeHead(status, {
    ...cors,
    ...(contentType && { "content-type": contentType }),
    "content-length": bytes.length,
    "cache-control": "no-store",
  });
  if (cutShort) response.write(bytes.subarray(0, bytes.length / 2), () => response.destroy());
  else response.end(bytes);
}
