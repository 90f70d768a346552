import { renderHook, waitFor } from "@testing-library/react";
import { expect, it } from "vitest";
import { installFakeShell } from "@/testing/fakeShell";
import { useOnboarding } from "./useOnboarding";

const ALL_GRANTED = { screen_recording: true, accessibility: true, microphone: "granted" };

async function opening() {
  const { result } = renderHook(useOnboarding);
  await waitFor(() => expect(result.current.phase).not.toBe("loading"));
  return result.current.phase === "visible" ? result.current.step : "nothing";
}

it.each([
  ["windows", {}, { step: "2" }, "done"],
  ["windows", {}, { step: "7" }, "welcome"],
  ["windows", {}, { step: "1.0", completed: "true" }, "welcome"],
  ["windows", { accessibility: false }, { completed: "1" }, "nothing"],
  ["macos", { screen_recording: false }, { step: "4" }, "screen_recording"],
  ["macos", { accessibility: false }, { completed: "1" }, "accessibility"],
  ["macos", { microphone: "denied" }, { completed: "1" }, "nothing"],
  ["linux", { accessibility: false }, {}, "nothing"],
])("on %s with %j and the progress %j it opens on %s", async (platform, missing, stored, step) => {
  installFakeShell({ get_permission_status: () => ({ platform, ...ALL_GRANTED, ...missing }) });
  for (const [name, text] of Object.entries<string>(stored)) {
    localStorage.setItem(`quillora.desktop.onboarding.${name}`, text);
  }
  expect(await opening()).toBe(step);
});

it("lets the user pass when the status cannot be read", async () => {
  const shell = installFakeShell({ get_permission_status: () => Promise.reject("no answer") });
  expect(await opening()).toBe("nothing");
  expect(shell.log).toEqual(["[onboarding] status check failed: no answer"]);
});
