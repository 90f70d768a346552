import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { StrictMode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/i18n/i18n";
import { apiClient } from "@/service/apiClient";
import { mapDocument } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { captureStore } from "@/state/captureStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import { answerGets, installSignedInShell } from "@/testing/signedIn";
import { MainProviders } from "./MainProviders";
import { MainShell } from "./MainShell";

const IDLE = { is_recording: false, is_paused: false, event_count: 0 };

let shell: ReturnType<typeof installSignedInShell>;

async function showShell() {
  render(
    <StrictMode>
      <MainProviders>
        <MainShell />
      </MainProviders>
    </StrictMode>,
  );
  await screen.findByText("No guides yet");
}

const click = async (name: string | RegExp) =>
  userEvent.click((await screen.findAllByRole("button", { name }))[0] as HTMLElement);

function shown() {
  const view = screen.getByTestId(/^shell-/).dataset.testid;
  return screen.queryByRole("navigation") ? `${view} with tabs` : view;
}

beforeEach(async () => {
  // The theme provider asks for the system's theme, which jsdom cannot tell.
  vi.stubGlobal("matchMedia", () => ({ addListener() {}, removeListener() {} }));
  await i18n.changeLanguage("en");
  shell = installSignedInShell().answer({
    initialize_capture: () => null,
    get_recording_state: () => IDLE,
  });
  answerGets({
    "/workspaces": { workspaces: [] },
    "/documents": { data: [] },
    "/user/preferences": { language: "en" },
  });
});

describe("navigation", () => {
  it("hides the tabs in the search and the settings, which lead back to the start", async () => {
    await showShell();
    const visited = [];
    for (const name of ["Documents", "Smart Search", "Back to capture", "Settings", /^Back/]) {
      await click(name);
      visited.push(shown());
    }
    await click("View all");

    expect([...visited, shown()]).toEqual([
      "shell-documents with tabs",
      "shell-chat",
      "shell-capture with tabs",
      "shell-settings",
      "shell-capture with tabs",
      "shell-documents with tabs",
    ]);
  });

  it("opens a completed guide from any page, and only once", async () => {
    vi.spyOn(apiClient, "post").mockResolvedValue({});
    vi.spyOn(documentService, "getDocument").mockResolvedValue(mapDocument({ id: "g1" }));
    await showShell();
    await click("Settings");

    act(() => dispatchPageEvent("captureCompleted", {}));
    expect(shown()).toBe("shell-settings");
    act(() => dispatchPageEvent("captureCompleted", { id: "g1" }));
    expect(await screen.findByText("GUIDE")).toBeVisible();

    await click("Capture");
    await click("View all");
    expect(await screen.findByText("No documents yet")).toBeVisible();
  });

  it("shows a running capture in place of any view, and that view again afterwards", async () => {
    await showShell();
    await click("Documents");

    act(() => {
      shell.emit("recording-state-changed", { ...IDLE, is_recording: true });
      captureStore.setState({ isCapturing: true });
    });
    expect(shown()).toBe("shell-capture");
    act(() => {
      shell.emit("recording-state-changed", IDLE);
      captureStore.setState({ isCapturing: false });
    });
    expect(shown()).toBe("shell-documents with tabs");
  });
});

describe("a change of language", () => {
  const column = () => screen.getByRole("switch").closest(".overflow-y-auto") as HTMLElement;

  it("leaves the user where they were in the settings, with the outcome of the save", async () => {
    let refuseSave = (_: Error) => {};
    vi.spyOn(apiClient, "put").mockReturnValue(
      new Promise((_, reject) => {
        refuseSave = reject;
      }),
    );
    await showShell();
    await click("Settings");
    const formerColumn = column();
    fireEvent.scroll(formerColumn, { target: { scrollTop: 120 } });

    await click(/^Deutsch/);
    expect(screen.getByRole("button", { name: /^Deutsch/, pressed: true })).toBeDisabled();
    expect(formerColumn).not.toBeInTheDocument();
    expect(column().scrollTop).toBe(120);
    expect(apiClient.put).toHaveBeenCalledWith("/user/preferences", { language: "de" });

    await act(async () => refuseSave(new Error("Network Error")));
    expect(screen.getByRole("alert")).toHaveTextContent("Network Error");
    expect(screen.getByRole("button", { name: /^Englisch/, pressed: true })).toBeEnabled();
  });

  it("starts every other view afresh, as does a new sign-in after the settings", async () => {
    await showShell();
    await click("Settings");
    cleanup();
    await showShell();

    await click("Documents");
    await act(() => i18n.changeLanguage("de"));
    expect(shown()).toBe("shell-capture with tabs");
  });
});
