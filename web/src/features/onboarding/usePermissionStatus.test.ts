import { act, fireEvent, renderHook, waitFor } from "@testing-library/react";
import { expect, it } from "vitest";
import { installFakeShell } from "@/testing/fakeShell";
import { usePermissionStatus } from "./usePermissionStatus";

it.each([
  ["macos", true, "not_determined", false],
  ["macos", false, "granted", true],
  ["macos", true, "restricted", true],
  ["windows", false, "denied", false],
])("on %s, screen %s, microphone %s", async (platform, screen_recording, microphone, showCard) => {
  const status = { platform, screen_recording, microphone, accessibility: true };
  installFakeShell({ get_permission_status: () => status });
  const { result } = renderHook(usePermissionStatus);
  await waitFor(() => expect(result.current).toMatchObject({ status, showCard }));
});

it("shows the card after a refused capture, until the user returns with the permission", async () => {
  const shell = installFakeShell({ get_permission_status: () => Promise.reject("busy") });
  const { result } = renderHook(usePermissionStatus);
  await waitFor(() => expect(shell.log).toEqual(["[permissions] status check failed: busy"]));
  act(() => result.current.markScreenRecordingMissing());
  expect(result.current).toMatchObject({ showCard: true, status: { screen_recording: false } });

  shell.answer({
    get_permission_status: () => ({
      platform: "macos",
      screen_recording: true,
      accessibility: true,
      microphone: "granted",
    }),
  });
  fireEvent.focus(window);
  await waitFor(() => expect(result.current.showCard).toBe(false));
});
