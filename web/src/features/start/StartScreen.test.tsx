import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { subHours } from "date-fns";
import type { ComponentProps } from "react";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "@/i18n/i18n";
import { apiClient } from "@/service/apiClient";
import { readWorkspaceListCache, saveWorkspaceListCache } from "@/service/workspaceListCache";
import { authStore } from "@/state/authStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import { answerGets, installSignedInShell } from "@/testing/signedIn";
import { StartScreen } from "./StartScreen";
import { useRecentGuides } from "./useRecentGuides";

const WORKSPACES = [
  { id: "w0", name: "Archive", memberCount: 3 },
  { id: "w1", name: "personal", memberCount: 1 },
];

const PERSONAL = { id: "w1", name: "personal" };

const GUIDES: Record<string, object[]> = {
  w0: [{ id: "g0", title: "Old guide" }],
  w1: [
    { id: "g1", title: "Pay an invoice", steps: 4, updatedAt: subHours(new Date(), 3).toJSON() },
    { id: "g2", title: "Book a room", steps: 1, updatedAt: "never" },
  ],
};

function Screen(props: Partial<ComponentProps<typeof StartScreen>>) {
  return (
    <StartScreen
      {...useRecentGuides(false)}
      showPermissionCard={false}
      onStartCapture={() => {}}
      onOpenPrivacySettings={() => {}}
      onRestartApp={() => {}}
      {...props}
    />
  );
}

function answerService(overrides: Record<string, unknown> = {}) {
  answerGets({
    "/workspaces": { workspaces: WORKSPACES },
    "/documents": ({ workspaceId }: { workspaceId: string }) => ({ data: GUIDES[workspaceId] }),
    ...overrides,
  });
}

const switcher = () => screen.getByTestId("workspace-switcher");

async function chooseInSwitcher(name: RegExp) {
  await userEvent.click(switcher());
  await userEvent.click(await screen.findByRole("menuitem", { name }));
}

beforeEach(() => {
  installSignedInShell();
  answerService();
  vi.spyOn(toast, "error").mockReturnValue(0);
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("recent guides", () => {
  it("are listed, filtered by title and opened", async () => {
    const onOpenDocument = vi.fn();
    render(<Screen onOpenDocument={onOpenDocument} />);
    expect(await screen.findByText("Last edited about 3 hours ago · 4 steps")).toBeVisible();
    expect(screen.getByText("1 step")).toBeVisible();

    await userEvent.type(screen.getByRole("searchbox"), " INVO");
    expect(screen.queryByText("Book a room")).toBeNull();
    await userEvent.click(screen.getByText("Pay an invoice"));
    expect(onOpenDocument).toHaveBeenCalledWith("g1");

    await userEvent.type(screen.getByRole("searchbox"), "x");
    expect(screen.getByText("No guides match your search")).toBeVisible();
  });

  it("say that they could not be loaded, and keep those shown before", async () => {
    const failing = () => Promise.reject(new Error("down"));
    answerService({ "/workspaces": failing, "/documents": failing });
    render(<Screen />);
    expect(await screen.findByRole("alert")).toHaveTextContent("could not be loaded");
    expect(screen.queryByText("No guides yet")).toBeNull();

    answerService({ "/documents": { success: false, error: { message: "Plan expired" } } });
    await act(() => dispatchPageEvent("workspaceChanged", PERSONAL));
    expect(await screen.findByRole("alert")).toBeVisible();
    answerService();
    await act(() => dispatchPageEvent("workspaceChanged", PERSONAL));
    expect(await screen.findByText("Book a room")).toBeVisible();
    answerService({ "/documents": failing });
    await act(() => dispatchPageEvent("workspaceChanged", PERSONAL));
    expect(await screen.findByRole("alert")).toHaveTextContent("could not be loaded");
    expect(screen.getByText("Book a room")).toBeVisible();
    answerService();
    await act(() => dispatchPageEvent("workspaceChanged", PERSONAL));
    expect(await screen.findByText("Book a room")).toBeVisible();
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("the workspace switcher", () => {
  it("switches the user, the cache and the recent guides, unless the service refuses", async () => {
    const patch = vi
      .spyOn(apiClient, "patch")
      // An answer without a body, once the refusals are over: the service has switched.
      .mockResolvedValue("")
      .mockRejectedValueOnce("down")
      .mockResolvedValueOnce({ success: false, error: { message: "Not a member" } });
    vi.spyOn(toast, "success");
    render(<Screen />);

    for (let refusal = 0; refusal < 2; refusal++) {
      await chooseInSwitcher(/Archive.*3 members/);
      expect(toast.error).toHaveBeenCalledTimes(refusal + 1);
      expect(toast.error).toHaveBeenLastCalledWith("Failed to switch workspace");
      expect(switcher()).toHaveTextContent("Ppersonal");
    }
    expect(toast.success).not.toHaveBeenCalled();

    await chooseInSwitcher(/Archive/);
    expect(await screen.findByText("Old guide")).toBeVisible();
    expect(patch).toHaveBeenLastCalledWith("/workspaces/w0/switch");
    expect(switcher()).toHaveTextContent("AArchive");
    expect(await readWorkspaceListCache()).toMatchObject({ userId: "u1", activeWorkspaceId: "w0" });
  });

  it("asks again for a list that failed when it is opened, and names the active workspace", async () => {
    answerService({ "/workspaces": { success: false, error: { message: "Busy" } } });
    render(<Screen />);
    await screen.findByText("Book a room");
    expect(switcher()).toHaveTextContent("WPersonal Workspace");

    answerService();
    await userEvent.click(switcher());
    expect(await screen.findByRole("menuitem", { name: /Archive/ })).toBeVisible();
    expect(switcher()).toHaveTextContent("Ppersonal");
  });

  it("forgets the cached workspaces when the service lists none", async () => {
    await saveWorkspaceListCache({ userId: "u1", workspaces: WORKSPACES, activeWorkspaceId: "w1" });
    answerService({ "/workspaces": { success: true, data: {} } });
    render(<Screen />);
    await vi.waitFor(async () => expect(await readWorkspaceListCache()).toBeNull());
    expect(switcher()).toHaveTextContent("WPersonal Workspace");
  });

  it("shows the cached list at once, and a slow load does not undo a switch", async () => {
    await saveWorkspaceListCache({ userId: "u1", workspaces: WORKSPACES, activeWorkspaceId: "w1" });
    const held: (() => void)[] = [];
    const formerUser = { user: { activeWorkspaceId: "w1" } };
    answerService({
      "/auth/workos/me": () => new Promise((resolve) => held.push(() => resolve(formerUser))),
    });
    vi.spyOn(apiClient, "patch").mockResolvedValue({});
    render(<Screen />);
    await screen.findByText("personal");

    await chooseInSwitcher(/Archive/);
    await act(async () => {
      for (const release of held) release();
    });
    expect(switcher()).toHaveTextContent("Archive");
    expect(authStore.getState().user?.activeWorkspaceId).toBe("w0");
  });

  it("creates a workspace from valid fields, which outlast a failure", async () => {
    const post = vi
      .spyOn(apiClient, "post")
      .mockResolvedValue({ data: { id: "w2", name: "Sales", memberCount: 1 } })
      .mockRejectedValueOnce(new Error("down"));
    const create = () => userEvent.click(screen.getByRole("button", { name: "Create" }));
    render(<Screen />);
    await chooseInSwitcher(/Create workspace/);
    const description = screen.getByLabelText(/^Description/);

    await create();
    expect(toast.error).toHaveBeenLastCalledWith("Please enter a workspace name");
    await userEvent.type(screen.getByLabelText("Name"), " Sales ");
    await userEvent.type(description, "123456789 ");
    await create();
    expect(toast.error).toHaveBeenLastCalledWith("Description must be at least 10 characters");

    await userEvent.type(description, "{Backspace}0");
    await create();
    await userEvent.clear(description);
    await create();
    expect(post.mock.calls.map(([, body]) => body)).toEqual([
      { name: "Sales", description: "1234567890" },
      { name: "Sales" },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(switcher()).toHaveTextContent("Sales");
    expect((await readWorkspaceListCache())?.workspaces).toHaveLength(3);
  });
});

describe("in German", () => {
  beforeEach(() => i18n.changeLanguage("de"));
  afterEach(() => i18n.changeLanguage("en"));

  it("the switcher, its dialog and its messages read in German", async () => {
    vi.spyOn(apiClient, "patch").mockResolvedValue({ success: true });
    vi.spyOn(toast, "success");
    answerService({ "/workspaces": () => Promise.reject(new Error("down")) });
    render(<Screen />);
    expect(await screen.findByText("Book a room")).toBeVisible();
    expect(switcher()).toHaveTextContent("Persönlicher Arbeitsbereich");

    answerService();
    await chooseInSwitcher(/Archive.*3 Mitglieder/);
    expect(toast.success).toHaveBeenCalledWith("Zu Archive gewechselt");
    await chooseInSwitcher(/Arbeitsbereich erstellen/);
    expect(screen.getByLabelText("Beschreibung (optional, mindestens 10 Zeichen)")).toBeVisible();
    expect(screen.getByRole("button", { name: "Abbrechen" })).toBeVisible();
    await userEvent.click(screen.getByRole("button", { name: "Erstellen" }));
    expect(toast.error).toHaveBeenCalledWith(
      "Bitte geben Sie einen Namen für den Arbeitsbereich ein",
    );
  });
});

describe("the permission card", () => {
  it.each([
    [undefined, ["screen_recording"]],
    [{ screen_recording: true, microphone: "granted" }, []],
    [{ screen_recording: true, microphone: "restricted" }, ["microphone"]],
    [{ screen_recording: false, microphone: "denied" }, ["screen_recording", "microphone"]],
  ])("for %j leads to the panes %j", async (status, panes) => {
    const open = vi.fn();
    const permissionStatus = status && { ...status, platform: "macos", accessibility: true };
    render(
      <Screen
        showPermissionCard
        permissionStatus={permissionStatus}
        onOpenPrivacySettings={open}
      />,
    );
    await screen.findByText("Book a room");

    for (const button of screen.queryAllByText("Open System Settings")) {
      await userEvent.click(button);
    }
    expect(open.mock.calls.flat()).toEqual(panes);
    expect(screen.queryAllByRole("alert")).toHaveLength(Math.min(panes.length, 1));
  });
});
