import { once } from "node:events";
import { WebSocket } from "ws";
import { waitFor } from "./waitFor";

const ADDRESS = "127.0.0.1:4818";
const LISTED_PAGE = /"targeturl">(?<url>[^<]*)<.*?'(?<socket>\/socket\/[^']+)'/g;

/** Launched with this, any program with a WebKitGTK view offers the web inspector. */
export const INSPECTABLE = { WEBKIT_INSPECTOR_HTTP_SERVER: ADDRESS };

interface Evaluation {
  result: { objectId?: string; value?: unknown; description?: string };
  wasThrown?: boolean;
}

/**
 * Runs a script in the page whose address matches, for what no button does. The script is the
 * body of an asynchronous function, and its result must fit into JSON.
 */
export async function runInPage(address: RegExp, script: string): Promise<unknown> {
  const path = await waitFor(`an inspectable page at ${address}`, () => findSocketPath(address));
  const socket = new WebSocket(`ws://${ADDRESS}${path}`);
  try {
    const send = await attachToPage(socket);
    const promise = await send("Runtime.evaluate", { expression: `(async () => {${script}})()` });
    const promiseObjectId = promise.result.objectId;
    const outcome = await send("Runtime.awaitPromise", { promiseObjectId, returnByValue: true });
    return outcome.result.value;
  } finally {
    socket.close();
    await once(socket, "close");
  }
}

async function findSocketPath(address: RegExp): Promise<string | undefined> {
  const list = await (await fetch(`http://${ADDRESS}/`)).text();
  const pages = [...list.matchAll(LISTED_PAGE)].map((match) => match.groups ?? {});
  return pages.find(({ url = "" }) => address.test(url))?.socket;
}

async function attachToPage(socket: WebSocket) {
  const { targetInfo } = await nextNotice(socket, "Target.targetCreated", () => true);
  let lastId = 0;

  return async (method: string, params: object): Promise<Evaluation> => {
    const id = ++lastId;
    const envelope = {
      targetId: targetInfo?.targetId,
      message: JSON.stringify({ id, method, params }),
    };
    socket.send(JSON.stringify({ id, method: "Target.sendMessageToTarget", params: envelope }));

    const { message = "" } = await nextNotice(
      socket,
      "Target.dispatchMessageFromTarget",
      (notice) => JSON.parse(notice.message ?? "").id === id,
    );
    const { result }: { result?: Evaluation } = JSON.parse(message);
    if (!result || result.wasThrown) throw new Error(`The script failed: ${message}`);
    return result;
  };
}

interface Notice {
  targetInfo?: { targetId: string };
  message?: string;
}

function nextNotice(socket: WebSocket, method: string, accepts: (notice: Notice) => boolean) {
  return new Promise<Notice>((resolve, reject) => {
    socket.on("error", reject).on("message", (data) => {
      const notice: { method?: string; params: Notice } = JSON.parse(String(data));
      if (notice.method === method && accepts(notice.params)) resolve(notice.params);
    });
  });
}
