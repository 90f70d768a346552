import { describe, expect, test, vi } from "vitest";
import { installProxiedService, jsonAnswer, proxyAnswer } from "@/testing/proxiedService";
import { aiAssistantService } from "./aiAssistantService";
import { fetchCurrentUser, getCurrentUser } from "./currentUser";
import { documentService } from "./documentService";
import { resolveDocumentWebLink } from "./permissionService";
import { screenshotService } from "./screenshotService";
import { stepService } from "./stepService";
import { fetchGuideVideoVoicePreview, updateUserPreferences } from "./userPreferences";
import { getDesktopAnalyticsViewerId } from "./viewerId";
import { readWorkspaceListCache } from "./workspaceListCache";
import { workspaceService } from "./workspaceService";

vi.hoisted(() => vi.stubGlobal("location", new URL("quillora-app://localhost/")));

test("the current user is asked for only while signed in, and a failure is a result", async () => {
  const me = jsonAnswer({ data: { user: { userId: "u1", activeWorkspaceId: 42 } } });
  const { shell, sent } = installProxiedService({ "/auth/workos/me": me });
  expect(await getCurrentUser()).toEqual({ userId: "u1", activeWorkspaceId: "42" });

  shell.answer({ get_auth_state: () => ({ authenticated: false, user_email: null }) });
  expect(await getCurrentUser()).toBeNull();
  expect(sent()).toHaveLength(1);

  installProxiedService();
  expect(await fetchCurrentUser()).toEqual({
    ok: false,
    error: { status: 404, message: "Request failed with status code 404" },
  });
});

test.each([
  ["w1", true, "/documents/d%201/edit"],
  ["w2", true, "/documents/d%201"],
  ["w1", "true", "/documents/d%201"],
])("permissions of %s with edit = %j link to %s", async (id, edit, path) => {
  const permissions = jsonAnswer({ workspace: { id }, permissions: { documents: { edit } } });
  installProxiedService({ "/workspaces/w1/members/me/permissions": permissions });
  expect(await resolveDocumentWebLink("d 1", "w1")).toMatchObject({ path });
});

test("steps that the envelope refuses are a failure", async () => {
  installProxiedService({ "/steps/documents/d1": jsonAnswer({ success: false, error: "No" }) });
  await expect(stepService.getDocumentSteps("d1")).rejects.toThrow("Failed to load steps");
});

describe("screenshots", () => {
  const PICTURE = `data:image/jpeg;base64,${btoa("pixels")}`;
  const CLICK = { clickX: 0, clickY: 2.5, viewportWidth: 800, viewportHeight: 600 };

  test("go up as a form, with the click only when all of it is known", async () => {
    const keys = { original: "o", clickInCropX: " 12 ", clickInCropY: "", cropWidth: "wide" };
    const service = installProxiedService({ "/files/screenshots/upload": jsonAnswer(keys) });
    const fields = () => Array.from(service.lastBody().matchAll(/ name="(\w+)"/g), (m) => m[1]);

    const answer = await screenshotService.uploadScreenshot(PICTURE, "w1", CLICK);

    expect(answer).toEqual({
      original: "o",
      edited: "",
      originalUrl: "",
      editedUrl: "",
      clickInCropX: 12,
    });
    expect(fields()).toEqual(["screenshot", "workspaceId", ...Object.keys(CLICK)]);
    expect(service.lastBody()).toContain(
      '"screenshot.jpg"\r\nContent-Type: image/jpeg\r\n\r\npixels',
    );
    expect(service.shell.log.at(-1)).toBe("[api] upload ok original=o gemini=no");

    await screenshotService.uploadScreenshot(PICTURE, "w1", { ...CLICK, viewportWidth: Infinity });
    expect(fields()).toEqual(["screenshot", "workspaceId"]);
  });

  test("a failed upload is logged and passed on, a failed deletion is not", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const refusal = jsonAnswer({ message: "Storage full" }, 507);
    const { shell, sent } = installProxiedService({ "/files/screenshots/upload": refusal });

    await expect(screenshotService.uploadScreenshot(PICTURE, "w1")).rejects.toThrow("507");
    expect(shell.log.at(-1)).toBe("[api] upload failed: Storage full");

    await screenshotService.deleteOrphanedScreenshots([]);
    await screenshotService.deleteOrphanedScreenshots(["o"]);
    expect(sent()).toHaveLength(2);
  });
});

test("a guide is sought on the public route only when it is refused or missing", async () => {
  const guideAfter = (status: number) => {
    installProxiedService({
      "/ai-assistant/documents/g/guide": jsonAnswer({}, status),
      "/public/ai-assistant/documents/g/guide": jsonAnswer({ steps: ["One", { title: "Two" }] }),
    });
    return aiAssistantService.getGuide("g");
  };
  expect(await guideAfter(403)).toMatchObject({ id: "g", steps: ["One", "Two"] });
  expect(await guideAfter(404)).toMatchObject({ id: "g" });
  await expect(guideAfter(500)).rejects.toThrow("500");
});

test.each([
  ['{"error":{"message":"No such voice"}}', "No such voice"],
  ["x".repeat(301), "x".repeat(300)],
  ["", "Preview failed"],
])("a refused voice sample is explained (%#)", async (body, message) => {
  const refusal = proxyAnswer(400, "application/json", body);
  installProxiedService({ "/user/guide-video-voice-preview": refusal });
  await expect(fetchGuideVideoVoicePreview("Gemma", "en")).rejects.toMatchObject({ message });
});

test("the viewer id is a lasting version 4 UUID, or null where it cannot last", () => {
  localStorage.setItem("quillora.analytics.viewer-id", "c232ab00-9414-11ec-b3c8-9f6bdeced846");
  const id = getDesktopAnalyticsViewerId();
  expect(id).toMatch(/^.{14}4/);
  expect(getDesktopAnalyticsViewerId()).toBe(id);

  localStorage.clear();
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
    throw new Error("Quota exceeded");
  });
  expect(getDesktopAnalyticsViewerId()).toBeNull();
});

test.each([
  "{not json",
  '{"userId":"u","activeWorkspaceId":"w","workspaces":[]}',
  '{"userId":"u","activeWorkspaceId":"w","workspaces":[null]}',
  '{"userId":"u","workspaces":[{"id":"w"}]}',
])("the workspace cache %s counts as absent", async (stored) => {
  localStorage.setItem("quillora_workspace_list_cache_v1", stored);
  expect(await readWorkspaceListCache()).toBeNull();
});

test.each([
  ["204 without a body", proxyAnswer(204, "", ""), null],
  ["200 without a body", proxyAnswer(200, "application/json", ""), null],
  ["200 with a text", proxyAnswer(200, "text/plain", "OK"), null],
  ["cut short", proxyAnswer(200, "application/json", '{"success":true,"da'), null],
  ["refused", jsonAnswer({ success: false, error: { message: "Not a member" } }), "Not a member"],
  ["refused without a word", jsonAnswer({ success: false }), "Failed to switch workspace"],
  [
    "an HTTP error",
    proxyAnswer(403, "application/json", ""),
    "Request failed with status code 403",
  ],
])("a workspace switch answered %s", async (_, answer, failure) => {
  installProxiedService({ "/workspaces/w1/switch": answer });
  const switched = workspaceService.switchWorkspace("w1");
  if (failure === null) await expect(switched).resolves.toBeUndefined();
  else await expect(switched).rejects.toThrow(failure);
});

describe("an answer that refuses, is empty or cannot be read is a failure", () => {
  const operations = {
    "a language save": ["/user/preferences", () => updateUserPreferences({ language: "de" })],
    "a list of guides": [
      "/documents",
      () =>
        documentService.getDocuments({
          workspaceId: "w1",
          limit: 5,
          sortBy: "createdAt",
          order: "desc",
        }),
    ],
    "a guide": ["/documents/d1", () => documentService.getDocument("d1")],
    "a search": ["/ai-assistant/query", () => aiAssistantService.query("pay")],
  } as const;
  const answers = {
    refused: jsonAnswer({ success: false, error: { message: "Not in this plan" } }),
    empty: proxyAnswer(200, "application/json", ""),
    cut: proxyAnswer(200, "application/json", '{"success":true,"da'),
  };

  test.each(
    Object.entries(operations).flatMap(([name, operation]) =>
      Object.entries(answers).map(([kind, answer]) => [name, kind, operation, answer] as const),
    ),
  )("%s that is %s", async (_, kind, [path, operation], answer) => {
    installProxiedService({ [path]: answer });
    const failure = expect(operation()).rejects;
    if (kind === "refused" && path !== "/documents/d1") await failure.toThrow("Not in this plan");
    else await failure.toThrow();
  });
});

test.each([
  ["/documents", { success: true, pagination: { total: 0 } }],
  ["/documents", { success: true, data: null }],
  ["/workspaces", { success: true, data: {} }],
  ["/workspaces", { workspaces: "none" }],
])("a well-formed answer to %s without its list gives an empty one", async (path, body) => {
  installProxiedService({ [path]: jsonAnswer(body) });
  const query = { workspaceId: "w1", limit: 5, sortBy: "createdAt", order: "desc" } as const;
  const list =
    path === "/documents"
      ? (await documentService.getDocuments(query)).documents
      : (await workspaceService.getWorkspaces()).workspaces;
  expect(list).toEqual([]);
});
