import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { HostileTexts, LONG_RUN_UNITS } from "./hostileTexts";
import { type StandInService, startStandInService } from "./server";

const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x0d, 0x0a, 0x00]);

let folder: string;
let service: StandInService;
let token: string;

async function start() {
  service = await startStandInService({ port: 0, folder });
  token = service.issueTokens().access_token;
}

beforeEach(async () => {
  folder = mkdtempSync(join(tmpdir(), "quillora-stand-in-"));
  await start();
});

afterEach(async () => {
  await service.close();
  rmSync(folder, { recursive: true });
});

const get = (path: string) => fetch(new URL(path, service.origin));

/** A GET without a body, else a POST; a record is sent as JSON. */
async function api(path: string, body?: object) {
  const isRaw = body instanceof FormData || body instanceof Blob;
  const response = await fetch(`${service.origin}/api${path}`, {
    method: body ? "POST" : "GET",
    headers: {
      authorization: `Bearer ${token}`,
      ...(!isRaw && { "content-type": "application/json" }),
    },
    body: isRaw ? body : JSON.stringify(body),
  });
  return { status: response.status, ...(await response.json()) };
}

function uploadForm(fields: Record<string, string> = {}, bytes = JPEG) {
  const form = new FormData();
  form.append("screenshot", new Blob([bytes]), "screenshot.jpg");
  for (const [name, value] of Object.entries({ workspaceId: "workspace-1", ...fields })) {
    form.append(name, value);
  }
  return form;
}

test("a session runs from the sign-in page over a refresh to the logout page", async () => {
  const page = await (await get("/auth/desktop")).text();
  const code = /"quillora:\/\/auth\/callback\?code=(\w+)">Open Quillora Desktop/.exec(page)?.[1];
  const { data: first } = await api("/auth/desktop/exchange", { code });
  expect((await api("/auth/desktop/exchange", { code })).error.code).toBe("INVALID_CODE");

  token = first.access_token;
  expect((await api("/workspaces")).status).toBe(200);
  service.expireAccessTokens();
  expect((await api("/workspaces")).status).toBe(401);

  const refresh = () => api("/auth/refresh", { refresh_token: first.refresh_token });
  token = (await refresh()).data.access_token;
  expect((await refresh()).status).toBe(401);
  expect((await api("/workspaces")).status).toBe(200);

  const { sid } = JSON.parse(Buffer.from(token.split(".")[1] ?? "", "base64url").toString());
  await get(`/user_management/sessions/logout?session_id=${sid}`);
  expect((await api("/workspaces")).status).toBe(401);
});

test("a guide and its screenshot outlive a restart, and only orphans are deleted", async () => {
  const { data: kept } = await api("/files/screenshots/upload", uploadForm());
  const { data: orphan } = await api("/files/screenshots/upload", uploadForm());
  const { id } = service.seedGuide({ title: "<Invoices>" });
  const saveStep = (screenshotOriginal: string) =>
    api(`/documents/${id}/capture-steps`, {
      steps: [{ order: 1, title: "Open", eventData: {}, screenshotOriginal }],
    });
  await saveStep(kept.original);
  const keys = [kept.original, orphan.original, orphan.edited, orphan.geminiDerivative];
  await api("/files/screenshots/delete-orphaned", { keys });
  expect((await saveStep(orphan.original)).status).toBe(404);

  await service.close();
  await start();

  const { data: guide } = await api(`/documents/${id}?includeSteps=true`);
  expect(Buffer.from(await (await get(guide.steps[0].imageUrl)).arrayBuffer())).toEqual(JPEG);
  expect(readdirSync(join(folder, "screenshots"))).toHaveLength(1);
  expect(await (await get(`/documents/${id}/edit`)).text()).not.toContain("<Invoices>");
});

test.each([
  ["/ai-assistant/query", { query: "a", workspaceIds: [] }, "body.workspaceIds must be a list"],
  ["/ai-assistant/query", { query: "a", workspaces: ["w"] }, "body.workspaces is not expected"],
  ["/voice-sessions", new Blob(["{}"]), "content type must be application/json"],
  ["/documents?limit=5", undefined, "query.workspaceId must be a text"],
  ["/files/screenshots/upload", { screenshot: {} }, "content type must be multipart"],
  ["/files/screenshots/upload", uploadForm({ clickX: "1" }), "all four click fields"],
  ["/files/screenshots/upload", uploadForm({}, Buffer.from("/9j/")), "must be a JPEG"],
])("refuses a request of the wrong shape (%#)", async (path, body, reason) => {
  const { status, error } = await api(path, body);
  expect([status, error.message]).toEqual([400, expect.stringContaining(reason)]);
});

test("takes 32 MiB and no more", { timeout: 60_000 }, async () => {
  const body = Buffer.alloc(32 * 1024 * 1024, " ").fill("{}", 0, 2);
  const send = (...parts: BlobPart[]) =>
    api("/voice-sessions", new Blob(parts, { type: "application/json" }));

  expect((await send(body)).status).toBe(200);
  expect(service.requests[0]?.body.equals(body)).toBe(true);
  expect((await send(body, " ")).status).toBe(413);
});

test("a voice commit narrates the audible chunks since the one before", async () => {
  const session = `/voice-sessions/${(await api("/voice-sessions", {})).data.id}`;
  const send = (seq: number, sample: number) => {
    const frame = Buffer.from(new Int16Array(1600).fill(sample).buffer);
    return api(`${session}/audio`, { seq, audioBase64: frame.toString("base64") });
  };
  const commit = async () => (await api(`${session}/commit`, { reason: "click" })).data.title;

  await send(1, -5000);
  expect((await send(1, 5000)).error).toMatchObject({ code: "VOICE_SEQ_CONFLICT", expectedSeq: 2 });
  await send(2, 0);
  expect(await commit()).toBe("Narration of chunks 1 to 2");
  expect(await commit()).toBe("");
  await send(3, 0);
  expect(await commit()).toBe("");
  expect(service.voiceSessions[0]?.commits.map(({ covers }) => covers)).toEqual([[1, 2], [], [3]]);
});

test("offers an update once it is published, and can lose the download", async () => {
  const FEED = "/desktop/updates/linux-x86_64/latest.json";
  expect((await get(FEED)).status).toBe(204);

  service.publishUpdate({
    version: "9.0.0",
    package: Buffer.from("program"),
    signatureFile: "sig",
  });
  const { url, ...manifest } = await (await get(FEED)).json();
  expect(manifest).toEqual({ version: "9.0.0", signature: btoa("sig") });

  service.faults.cutShort("GET /desktop/updates/:target/package", { times: 1 });
  await expect(get(url).then((response) => response.text())).rejects.toThrow();
  expect(await (await get(url)).text()).toBe("program");
});

test("a route fails or stalls until it is let go", async () => {
  const mend = service.faults.fail("GET /api/workspaces", { status: 503, message: "Busy" });
  expect(await api("/workspaces")).toMatchObject({ status: 503, error: { message: "Busy" } });
  mend();
  expect((await api("/workspaces")).status).toBe(200);

  const release = service.faults.stall("GET /api/user/preferences");
  const stalled = api("/user/preferences");
  await vi.waitFor(() => expect(service.requests).toHaveLength(3));
  expect(service.requests[2]?.status).toBeUndefined();
  release();
  expect((await stalled).status).toBe(200);

  const answerAgain = service.faults.hangUp("GET /api/user/preferences");
  await expect(api("/user/preferences")).rejects.toThrow();
  answerAgain();
  expect((await api("/user/preferences")).status).toBe(200);
});

test("hostile texts replay from their seed, each unlike the others, of every kind", () => {
  const texts = new HostileTexts(7).take(2000);
  expect(new HostileTexts(7).take(2000)).toEqual(texts);
  expect(new HostileTexts(8).take(10)).not.toEqual(texts.slice(0, 10));
  expect(new Set(texts).size).toBe(texts.length);

  const some = (pattern: RegExp) => texts.some((text) => pattern.test(text));
  const kinds = {
    rightToLeft: /[\u05d0-\u05ea\u0620-\u064a]/,
    directionControls: /[\u202a-\u202e\u2066-\u2069]/,
    combiningMarks: /\p{M}{5}/u,
    emoji: /\p{Extended_Pictographic}\u200d/u,
    zeroWidth: /[\u200b-\u200d\ufeff]/,
    controls: /\p{Cc}/u,
    loneSurrogates: /\p{Cs}/u,
    markup: /<script>|onerror=/,
    quotes: /["'`\\]/,
  };
  expect(Object.keys(kinds).filter((kind) => !some(kinds[kind as keyof typeof kinds]))).toEqual([]);
  const lengths = texts.map((text) => text.length);
  expect(Math.max(...lengths)).toBeGreaterThan(LONG_RUN_UNITS / 2);
  expect(Math.max(...lengths)).toBeLessThanOrEqual(LONG_RUN_UNITS + String(texts.length).length);
});

test("a hostile service rewrites the texts that pages show, and a swollen answer stays whole", async () => {
  const guide = service.seedGuide({ title: "Pay", steps: ["Press Pay"] });
  service.speakHostile(new HostileTexts(1));
  const { data } = await api(`/documents/${guide.id}?includeSteps=true`);
  expect(data).toMatchObject({ id: guide.id, steps: [{ id: guide.steps[0]?.id }] });
  expect([data.title, data.steps[0].title]).not.toContain("Pay");
  expect(data.title).not.toBe((await api(`/documents/${guide.id}?includeSteps=false`)).data.title);

  const bytes = 5 * 1024 * 1024;
  const filler = () => "\ud800 <b>ä</b>".repeat(100);
  service.faults.swell("GET /api/workspaces", { bytes, filler, times: 1 });
  const response = await fetch(`${service.origin}/api/workspaces`, {
    headers: { authorization: `Bearer ${token}` },
  });
  const body = await response.text();
  expect(Buffer.byteLength(body)).toBeGreaterThanOrEqual(bytes);
  const swollen = JSON.parse(body);
  expect(swollen.data.workspaces).toEqual(service.library.workspaces);
  expect(swollen.padding[0]).toBe(filler());
  expect((await api("/workspaces")).padding).toBeUndefined();
});
