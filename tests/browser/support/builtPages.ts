import { execFile } from "node:child_process";
import { once } from "node:events";
import { readFile, writeFile } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, resolve } from "node:path";
import { promisify } from "node:util";

const REPOSITORY = resolve(import.meta.dirname, "../../..");

/** Replaced as the scripts are served, so that one build can talk to any number of services. */
const ORIGIN_PLACEHOLDER = "http://service.invalid";

const CONTENT_TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
};

/** Builds the pages as they are shipped, and answers the folder that holds them. */
export async function buildPages(workFolder: string): Promise<string> {
  const settingsFile = join(workFolder, "build-settings.json");
  const settings = {
    serviceOrigin: ORIGIN_PLACEHOLDER,
    faviconService: `${ORIGIN_PLACEHOLDER}/favicons?domain={host}&size={size}`,
  };
  await writeFile(settingsFile, JSON.stringify(settings));

  const pages = join(workFolder, "pages");
  const vite = join(REPOSITORY, "node_modules/.bin/vite");
  await promisify(execFile)(vite, ["build", "-c", "web/vite.config.ts", "--outDir", pages], {
    cwd: REPOSITORY,
    env: { ...process.env, NODE_ENV: "production", QUILLORA_BUILD_SETTINGS: settingsFile },
  });
  return pages;
}

/** An HTTP origin of their own puts the pages in direct mode. */
export async function servePages(pages: string, serviceOrigin: string) {
  const server = createServer(async (request, response) => {
    const { pathname } = new URL(request.url ?? "/", ORIGIN_PLACEHOLDER);
    const file = await readFile(join(pages, pathname)).catch(() => null);
    if (!file) return void response.writeHead(404).end();

    const extension = extname(pathname);
    response.setHeader("content-type", CONTENT_TYPES[extension] ?? "application/octet-stream");
    const isScript = extension === ".js";
    response.end(isScript ? file.toString().replaceAll(ORIGIN_PLACEHOLDER, serviceOrigin) : file);
  });
  await once(server.listen(0, "127.0.0.1"), "listening");
  return {
    origin: `http://127.0.0.1:${(server.address() as AddressInfo).port}`,
    close: () => server.close().closeAllConnections(),
  };
}
