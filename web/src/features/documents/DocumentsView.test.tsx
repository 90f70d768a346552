import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { i18n } from "@/i18n/i18n";
import { getWebBase } from "@/service/addresses";
import { apiClient } from "@/service/apiClient";
import { mapDocument } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { dispatchPageEvent } from "@/support/pageEvents";
import { elapse } from "@/testing/elapse";
import { answerGets, installSignedInShell } from "@/testing/signedIn";
import { DocumentsView } from "./DocumentsView";

const PERMISSIONS = "/workspaces/w1/members/me/permissions";

const guide = (fields: object = {}) => ({
  id: "g1",
  title: "Pay an invoice",
  workspaceId: "w1",
  createdAt: "2025-03-05T12:00:00",
  ...fields,
});

function showView(documentIdToLoad?: string) {
  const callbacks = {
    onDocumentLoaded: vi.fn(),
    onDocumentClosed: vi.fn(),
    onBackToCapture: vi.fn(),
  };
  render(<DocumentsView documentIdToLoad={documentIdToLoad} {...callbacks} />);
  return callbacks;
}

const answerDocument = (fields: object) =>
  vi.spyOn(documentService, "getDocument").mockResolvedValue(mapDocument(guide(fields)));
const search = (value: string) =>
  fireEvent.change(screen.getByRole("searchbox"), { target: { value } });

let shell: ReturnType<typeof installSignedInShell>;

beforeEach(() => {
  shell = installSignedInShell().answer({ open_external_url: () => null });
  vi.spyOn(apiClient, "post").mockResolvedValue({});
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("the list", () => {
  it("searches once the typing stops, and follows the workspace", async () => {
    vi.useFakeTimers();
    answerGets({ "/documents": { data: [] } });
    const getDocuments = vi.spyOn(documentService, "getDocuments");
    showView();
    expect(screen.getByText("Loading documents...")).toBeVisible();
    await elapse(300);
    expect(screen.getByText("No documents yet")).toBeVisible();

    search("in");
    await elapse(299);
    search("invoice");
    await elapse(300);
    expect(screen.getByText("No documents found")).toBeVisible();

    act(() => dispatchPageEvent("workspaceChanged", { id: "w2", name: "Team" }));
    await elapse(300);
    expect(getDocuments.mock.calls.flat()).toMatchObject([
      { workspaceId: "w1", limit: 50, sortBy: "createdAt", order: "desc" },
      { workspaceId: "w1", search: "invoice" },
      { workspaceId: "w2", search: "invoice" },
    ]);
  });

  it("says that it could not be loaded, and keeps what it listed before", async () => {
    vi.useFakeTimers();
    const answers = [{ success: false, error: { message: "Busy" } }, { data: [guide()] }, "down"];
    answerGets({
      "/documents": async () => {
        const answer = answers.shift();
        if (answer === "down") throw new Error("Network Error");
        return answer;
      },
    });
    showView();
    await elapse(300);
    expect(screen.getByRole("alert")).toHaveTextContent("could not be loaded");
    expect(screen.queryByText("No documents yet")).toBeNull();

    for (const text of ["a", "ab"]) {
      search(text);
      await elapse(300);
    }
    expect(screen.getByText("Pay an invoice")).toBeVisible();
    expect(screen.getByRole("alert")).toHaveTextContent("could not be loaded");
  });

  it("ignores an answer that a newer search has overtaken", async () => {
    vi.useFakeTimers();
    const answers: ((body: object) => void)[] = [];
    answerGets({ "/documents": () => new Promise((resolve) => answers.push(resolve)) });
    showView();
    await elapse(300);
    search("new");
    await elapse(300);

    await act(async () => answers[1]?.({ data: [guide({ title: "Newer" })] }));
    await act(async () => answers[0]?.({ data: [guide({ title: "Older" })] }));
    expect(screen.getByText("Newer")).toBeVisible();
  });

  it("shows what each record has, however little", async () => {
    const data = [guide({ steps: 1, views: 1 }), { id: "g2", title: "<b>x</b>", createdAt: "?" }];
    answerGets({ "/documents": { data: [...data, { id: "g3", title: {} }] } });
    showView();

    expect(await screen.findByText("1 step · Mar 5, 2025 · 1 view")).toBeVisible();
    expect(screen.getByText("<b>x</b>")).toBeVisible();
    expect(screen.getAllByText("0 steps · 0 views")).toHaveLength(2);
  });

  it("counts steps and views in the interface's language", async () => {
    await i18n.changeLanguage("de");
    onTestFinished(async () => void (await i18n.changeLanguage("en")));
    answerGets({ "/documents": { data: [guide({ steps: 1, views: 3 })] } });
    showView();
    expect(await screen.findByText("1 Schritt · Mar 5, 2025 · 3 Aufrufe")).toBeVisible();
  });

  it.each([
    ["w1", "Manage", "/documents/g1/edit"],
    ["another", "View document in website", "/documents/g1"],
  ])("with the right to edit in %s offers %s", async (id, label, path) => {
    answerGets({
      "/documents": { data: [guide()] },
      [PERMISSIONS]: { workspace: { id }, permissions: { documents: { edit: true } } },
    });
    showView();

    await userEvent.click(await screen.findByRole("button", { name: "More" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: label }));

    await vi.waitFor(() =>
      expect(shell.argsOf("open_external_url")).toEqual([{ url: getWebBase() + path }]),
    );
    expect(screen.getByRole("searchbox")).toBeVisible();
  });
});

describe("the detail", () => {
  it("shows the guide, fetches steps that were only counted, and counts one view", async () => {
    answerDocument({ steps: 3, description: "Captured 12 steps on Billing", views: 2 });
    answerGets({
      "/steps/documents/g1": [
        { title: "Go", eventData: { type: "navigation", url: "https://app.example.com" } },
        { title: "Pay", instruction: " Press Pay ", eventData: { kind: "CLICK" } },
        { title: "Drag", aiDescriptionStatus: "pending", eventData: { type: "Drag" } },
      ],
    });
    const { onDocumentLoaded } = showView("g1");

    expect(await screen.findByText("2 steps on example.com")).toBeVisible();
    for (const text of ["Steps (2)", "Unknown", "2 views", "Mar 5, 2025"]) {
      expect(screen.getByText(text)).toBeVisible();
    }
    expect(screen.queryByText(/Captured|Guide video/)).toBeNull();
    expect(screen.getAllByRole("listitem").map((card) => card.textContent)).toEqual([
      "1GoNavigate",
      "2PayClickPress Pay",
      "3DragDragGenerating description…",
    ]);
    expect(apiClient.post).toHaveBeenCalledExactlyOnceWith("/documents/g1/view", {
      viewSource: "workspace",
      viewerUuid: expect.any(String),
    });
    await vi.waitFor(() => expect(onDocumentLoaded).toHaveBeenCalledOnce());
  });

  it("opens a step's picture in the lightbox, and from there in the viewer", async () => {
    shell.answer({ open_html_viewer: () => null });
    const eventData = {
      type: "click",
      position: { x: 320, y: 360 },
      viewport: { width: 1280, height: 720 },
    };
    answerDocument({ steps: [{ imageUrl: "/shots/1.jpg", eventData }] });
    answerGets({});
    showView("g1");

    await userEvent.click(await screen.findByAltText("Step 1"));
    await userEvent.click(within(screen.getByRole("dialog")).getByText("New tab"));

    const [{ html }] = shell.argsOf("open_html_viewer") as [{ html: string }];
    expect(html).toContain(`${getWebBase()}/shots/1.jpg`);
    expect(html).toContain("left: 25%; top: 50%");
  });

  it("keeps the listed record when the whole guide cannot be loaded", async () => {
    answerGets({ "/documents": { data: [guide({ description: "Captured steps manually" })] } });
    vi.spyOn(documentService, "getDocument").mockRejectedValue(new Error("down"));
    const { onDocumentClosed } = showView();

    await userEvent.click(await screen.findByText("Pay an invoice"));
    expect(await screen.findByText("Captured steps manually")).toBeVisible();
    expect(screen.getByRole("alert")).toHaveTextContent("This guide could not be loaded in full");
    expect(screen.queryByText("No steps available")).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(screen.getByRole("searchbox")).toBeVisible();
    expect(onDocumentClosed).toHaveBeenCalledOnce();
  });

  it("counts the listed steps of a guide that cannot be loaded, until a refresh brings it whole", async () => {
    vi.useFakeTimers();
    answerGets({
      "/documents": { data: [guide({ steps: 4, videoGenerationStatus: "processing" })] },
    });
    vi.spyOn(documentService, "getDocument")
      .mockRejectedValueOnce(new Error("down"))
      .mockResolvedValue(mapDocument(guide({ steps: [{ title: "Pay" }] })));
    showView();
    await elapse(300);
    fireEvent.click(screen.getByText("Pay an invoice"));
    await elapse();
    expect(screen.getByRole("alert")).toHaveTextContent("could not be loaded in full");
    expect(screen.getByText("4 steps")).toBeVisible();

    await elapse(20_000);
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByText("Steps (1)")).toBeVisible();
  });

  it("returns to the list when the asked guide cannot be loaded", async () => {
    answerGets({ "/documents": { data: [guide()] } });
    const getDocument = vi.spyOn(documentService, "getDocument").mockRejectedValue("gone");
    vi.spyOn(toast, "error");
    const { onDocumentClosed } = showView("lost");
    expect(screen.getByText("Loading document...")).toBeVisible();

    expect(await screen.findByText("Pay an invoice")).toBeVisible();
    expect(onDocumentClosed).toHaveBeenCalledOnce();
    expect(getDocument).toHaveBeenCalledOnce();
    expect(toast.error).toHaveBeenCalledWith(
      "This guide could not be opened. Try again in a moment.",
    );
  });

  it("asks every 20 seconds, through failures, until nothing is being generated", async () => {
    vi.useFakeTimers();
    answerGets({});
    const pendingStep = { title: "Pay", aiDescriptionStatus: "pending" };
    const getDocument = answerDocument({ soundGenerationStatus: "processing", steps: [] });
    showView("g1");
    await elapse();
    expect(screen.getByText("Generating your guide video…")).toBeVisible();

    getDocument.mockClear().mockRejectedValueOnce(new Error("down"));
    answerDocument({ videoGenerationStatus: "failed", steps: [pendingStep] });
    await elapse(40_000);
    expect(screen.getByText("Video generation failed. Try again later.")).toBeVisible();

    answerDocument({ videoUrl: "v.webm", steps: [{ aiDescription: "Done" }] });
    await elapse(20_000);
    expect(screen.getByLabelText("Guide walkthrough video")).toBeVisible();
    expect(screen.getByText("Done")).toBeVisible();
    await elapse(60_000);
    expect(getDocument).toHaveBeenCalledTimes(3);
  });
});
