import { describe, expect, test, vi } from "vitest";
import { installProxiedService, jsonAnswer, proxyAnswer } from "@/testing/proxiedService";
import { mapDocument } from "./documentRecord";
import { documentService } from "./documentService";

vi.hoisted(() => vi.stubGlobal("location", new URL("quillora-app://localhost/")));

describe("getDocument", () => {
  const OWN = "/documents/d%2F1";
  const ASSISTANT = "/ai-assistant/documents/d%2F1";
  const PUBLIC = "/public/ai-assistant/documents/d%2F1/teach-me";
  const whole = jsonAnswer({ data: { _id: "d/1", title: "Whole", steps: [{ _id: 5 }] } });

  test.each([
    { at: OWN, token: "t", tried: [OWN] },
    { at: ASSISTANT, token: "t", tried: [OWN, ASSISTANT] },
    { at: PUBLIC, token: "t", tried: [OWN, ASSISTANT, PUBLIC] },
    { at: PUBLIC, token: null, tried: [OWN, PUBLIC] },
  ])("finds a guide at $at with the token $token", async ({ at, token, tried }) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const { shell, paths } = installProxiedService({ [at]: whole });
    shell.answer({ get_access_token: () => token });

    const document = await documentService.getDocument("d/1");

    expect(document).toMatchObject({ id: "d/1", steps: [{ id: "5" }] });
    expect(paths()).toEqual(tried);
  });

  test.each([
    { retried: whole, tried: [OWN, OWN] },
    { retried: jsonAnswer({}, 401), tried: [OWN, OWN, ASSISTANT] },
  ])("refreshes an expired token once, and then meets $retried.status", async (scene) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const answers = { [OWN]: jsonAnswer({}, 401), [ASSISTANT]: whole };
    const { shell, paths } = installProxiedService(answers);
    shell.answer({
      refresh_access_token: () => {
        answers[OWN] = scene.retried;
        return "fresh-token";
      },
    });

    expect(await documentService.getDocument("d/1")).toMatchObject({ title: "Whole" });
    expect(paths()).toEqual(scene.tried);
    expect(shell.argsOf("refresh_access_token")).toHaveLength(1);
    expect(shell.argsOf("sign_out")).toEqual([]);
  });

  test("takes missing steps from the public copy, but keeps the workspace and video", async () => {
    const own = { title: "Own", steps: 12, workspaceId: "w1", videoUrl: "/v.mp4" };
    installProxiedService({ [OWN]: jsonAnswer(own), [PUBLIC]: whole });

    expect(await documentService.getDocument("d/1")).toMatchObject({
      title: "Whole",
      steps: [{ id: "5" }],
      workspaceId: "w1",
      videoUrl: "/v.mp4",
    });
  });

  test("tries no other route when no steps are wanted, or after an unreadable answer", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const { sent } = installProxiedService({ [PUBLIC]: whole });
    await expect(documentService.getDocument("d/1", false)).rejects.toThrow(
      "Document not found or not available",
    );
    expect(sent()).toMatchObject([{ path: OWN, query: "includeSteps=false" }]);

    installProxiedService({ [OWN]: proxyAnswer(200, "text/html", "<p>"), [PUBLIC]: whole });
    await expect(documentService.getDocument("d/1")).rejects.toThrow(/JSON/);
  });
});

test("a list survives nonsense, and a blank search is left out", async () => {
  const nonsense = { id: 7, title: {}, author: null, views: "many", steps: [null, { title: [] }] };
  const data = [nonsense, null, { id: "counted", stepCount: 4 }];
  const { sent } = installProxiedService({ "/documents": jsonAnswer({ data }) });

  const list = await documentService.getDocuments({
    workspaceId: "w1",
    search: "  ",
    limit: 5,
    sortBy: "createdAt",
    order: "desc",
  });

  expect(sent()[0]?.query).toBe("workspaceId=w1&limit=5&sortBy=createdAt&order=desc");
  expect(list).toMatchObject({
    documents: [
      { ...mapDocument({}), id: "7", steps: [{ title: "", aiDescriptionStatus: "idle" }] },
      { id: "counted", title: "", views: 0, steps: 4, videoGenerationStatus: "idle" },
    ],
    total: 0,
    page: 1,
    limit: 20,
  });
});

describe("saving a capture", () => {
  const PATH = "/documents/d1/capture-steps";

  test("sends tidied steps", async () => {
    const saved = jsonAnswer({ data: { steps: [{ order: "1", stepId: 9 }] } });
    const { lastBody } = installProxiedService({ [PATH]: saved });
    const step = { order: 1, title: " Open \n it ", eventData: {}, screenshotOriginal: "o" };

    const answer = await documentService.createCaptureSteps("d1", [
      { ...step, screenshotEdited: "", aiDescription: " " },
    ]);

    expect(JSON.parse(lastBody())).toEqual({ steps: [{ ...step, title: "Open it" }] });
    expect(answer).toEqual([{ order: 1, stepId: "9" }]);
  });

  test.each([
    [{ success: false, error: { message: "Quota" }, steps: [] }, "Quota"],
    [{ success: false, error: {} }, "Failed to save capture steps"],
    [{ success: true, data: {} }, "Failed to save capture steps"],
  ])("fails when the steps are answered with %j", async (body, message) => {
    installProxiedService({ [PATH]: jsonAnswer(body) });
    await expect(documentService.createCaptureSteps("d1", [])).rejects.toThrow(message);
  });

  test("fails when the created document has no id", async () => {
    installProxiedService({ "/documents": jsonAnswer({ success: false }) });
    const creation = documentService.createDocument({
      title: "Guide",
      description: "",
      workspaceId: "w1",
      creationMode: "desktop",
      captureMetadata: { firstAction: "", totalSteps: 1, stepTitles: [], captureDuration: 0 },
    });
    await expect(creation).rejects.toThrow("Failed to create document");
  });
});
