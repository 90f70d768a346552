import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "@/service/apiClient";
import { authStore } from "@/state/authStore";
import { readFloatingBarPreference } from "@/state/floatingBarPreference";
import { onPageEvent } from "@/support/pageEvents";
import { answerGets, installSignedInShell } from "@/testing/signedIn";
import { readLocalVoice } from "./localVoice";
import { SettingsPage } from "./SettingsPage";

const VOICE_KEY = "quillora_local_guide_voice_prefs";
const PREFERENCES = {
  language: "en",
  guideVideoVoice: { voice: "gemma", language: "fr" },
  guideVideoVoiceOptions: { voices: ["gemma", "daniel"], languages: [{ code: "fr" }] },
};

let shell: ReturnType<typeof installSignedInShell>;

async function showPage() {
  render(<SettingsPage onBack={() => {}} />);
  await screen.findByText("Guide video narration");
  await screen.findByText("Interface language");
}

/** A closed select takes the option that begins with a typed letter. */
async function chooseVoice(initial: string) {
  screen.getByLabelText("Voice").focus();
  await userEvent.keyboard(initial);
}

beforeEach(() => {
  shell = installSignedInShell();
  answerGets({ "/user/preferences": { data: PREFERENCES } });
  vi.spyOn(apiClient, "put").mockResolvedValue({});
  vi.spyOn(toast, "success").mockReturnValue(0);
});

it("keeps the floating bar on until it is switched off", async () => {
  localStorage.setItem("quillora_desktop_show_floating_bar", "nonsense");
  await showPage();

  await userEvent.click(screen.getByRole("switch", { checked: true }));
  expect(screen.getByRole("switch")).not.toBeChecked();
  expect(readFloatingBarPreference()).toBe(false);
});

it("signs out even when the native side fails", async () => {
  shell.answer({ sign_out: () => Promise.reject("locked"), "app/version": () => "1.2.3" });
  const onLogout = vi.fn();
  const stopListening = onPageEvent("quillora-auth-error-logout", onLogout);
  await showPage();
  expect(screen.getByText("Signed in as ada@example.com")).toBeVisible();
  expect(screen.getByTestId("app-version")).toHaveTextContent("Version 1.2.3");

  await userEvent.click(screen.getByRole("button", { name: "Sign out" }));
  stopListening();
  expect(shell.argsOf("sign_out")).toEqual([{ endBrowserSession: true }]);
  expect(authStore.getState().user).toBeNull();
  expect(onLogout).toHaveBeenCalledOnce();
});

describe("the narration voice", () => {
  it("is saved at the service, and stays chosen when that fails", async () => {
    await showPage();
    expect(screen.getByLabelText("Narration language")).toHaveTextContent("French");
    expect(readLocalVoice()).toEqual(PREFERENCES.guideVideoVoice);

    vi.mocked(apiClient.put).mockRejectedValueOnce(new Error("Network Error"));
    await chooseVoice("d");
    const guideVideoVoice = { voice: "daniel", language: "fr" };
    expect(apiClient.put).toHaveBeenCalledWith("/user/preferences", { guideVideoVoice });
    expect(screen.getByRole("alert")).toHaveTextContent("Could not save settingsNetwork Error");
    expect(screen.getByLabelText("Voice")).toHaveTextContent("Daniel");
    expect(readLocalVoice()).toEqual(guideVideoVoice);
  });

  it("stays on screen when the service confirms a save without the preferences", async () => {
    await showPage();
    await chooseVoice("d");
    expect(toast.success).toHaveBeenCalledWith("Guide video narration saved");
    expect(screen.getByLabelText("Voice")).toHaveTextContent("Daniel");
  });

  it("is kept on the device while signed out", async () => {
    authStore.getState().logout();
    localStorage.setItem(VOICE_KEY, JSON.stringify({ voice: "Emma", language: "" }));
    await showPage();
    expect(screen.getByLabelText("Voice")).toHaveTextContent("Skylar");

    await chooseVoice("p");
    expect(toast.success).toHaveBeenCalledWith("Setting saved locally");
    expect(readLocalVoice()).toEqual({ voice: "Parker", language: "en" });
    expect(apiClient.get).not.toHaveBeenCalled();
    expect(apiClient.put).not.toHaveBeenCalled();
  });
});

it("falls back to the device's voice and to Auto when the service is down", async () => {
  answerGets({});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  localStorage.setItem(VOICE_KEY, JSON.stringify({ voice: "Emma", language: "ja" }));
  await showPage();
  expect(screen.getByLabelText("Voice")).toHaveTextContent("Emma");

  await userEvent.click(screen.getByRole("button", { name: /^Auto/, pressed: true }));
  expect(apiClient.put).not.toHaveBeenCalled();
  expect(screen.queryByRole("alert")).toBeNull();
});
