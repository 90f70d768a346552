import { act, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { beforeEach, expect, it, vi } from "vitest";
import { elapse } from "@/testing/elapse";
import "@/i18n/i18n";
import type { ShellEventName, ShellEvents } from "@/bridge/events";
import type { StepCountMessage } from "@/bridge/records";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { FloatingCaptureBar } from "./FloatingCaptureBar";

const RECORDING = { is_recording: true, is_paused: false, event_count: 0 };
const PAUSED = { ...RECORDING, is_paused: true };
const STOPPED = { ...RECORDING, is_recording: false };

let shell: FakeShell;

const send = <Name extends ShellEventName>(name: Name, payload: ShellEvents[Name]) =>
  act(() => shell.emit(name, payload));
const button = (name: string) => screen.getByRole("button", { name });

beforeEach(async () => {
  vi.useFakeTimers();
  shell = installFakeShell({
    get_recording_state: () => RECORDING,
    pause_recording: () => PAUSED,
    resume_recording: () => RECORDING,
    stop_recording: () => STOPPED,
    "window/start_dragging": () => null,
  });
  render(
    <StrictMode>
      <FloatingCaptureBar />
    </StrictMode>,
  );
  await elapse();
});

it("counts the time without pauses, however often a state is delivered", async () => {
  await elapse(90_000);
  send("recording-state-changed", PAUSED);
  await elapse(20_000);
  send("recording-state-changed", PAUSED);
  expect(screen.getByText("01:30")).toBeVisible();

  send("recording-state-changed", RECORDING);
  await elapse(600);
  send("recording-state-changed", RECORDING);
  await elapse(400);
  expect(screen.getByText("01:31")).toBeVisible();
});

it("shows nothing and runs no timer between captures, then starts from zero", async () => {
  send("capture-step-count", { count: 3, limited: 3 });
  await elapse(5_000);
  send("recording-state-changed", STOPPED);
  expect(document.body.textContent).toBe("");
  expect(vi.getTimerCount()).toBe(0);

  send("recording-state-changed", RECORDING);
  expect(document.body.textContent).toBe("Recording00:000 steps");
});

it.each([
  [{ count: 1 }, false, undefined, "Recording", undefined, "1 step"],
  [{ count: -1, limited: 70 }, false, undefined, "Recording", undefined, "0 steps"],
  [{ count: 60, limited: 64 }, false, "denied", "Mic blocked", "warning", "60 steps"],
  [{ count: 64 }, true, "denied", "Paused", undefined, "64 steps"],
  [{ count: 60, limited: 65 }, false, "denied", "Step limit soon", "warning", "65 of 75 steps"],
  [{ count: 65.5, limited: -1 }, true, undefined, "Paused", undefined, "65 of 75 steps"],
  [{ count: 75 }, true, undefined, "Step limit reached", "limit", "75 of 75 steps"],
] as const)(
  "for %j, paused %s, microphone %s",
  (counts, paused, permission, label, tone, steps) => {
    send("capture-step-count", counts as StepCountMessage);
    send("recording-state-changed", paused ? PAUSED : RECORDING);
    send("voice-status", { listening: true, hearing: false, permission });

    expect(screen.getByText(label).dataset.tone).toBe(tone);
    expect(screen.getByText(steps).title.includes("75")).toBe(steps.includes("of 75"));
  },
);

it.each([
  ["Stop and build guide", "capture-complete-requested"],
  ["Discard capture", "capture-discard-requested"],
])("'%s' stops the recording only once the main page has been told", async (name, event) => {
  let deliver = () => {};
  shell.answer({
    "event/emit": () =>
      new Promise((resolve) => {
        deliver = () => resolve(null);
      }),
  });
  fireEvent.click(button(name));
  await elapse();
  expect(shell.argsOf("event/emit").at(-1)).toMatchObject({ event });
  expect(shell.argsOf("stop_recording")).toHaveLength(0);

  deliver();
  await elapse();
  expect(shell.argsOf("stop_recording")).toHaveLength(1);
});

it("pauses and resumes, and is dragged by anything but its buttons", () => {
  shell.calls.length = 0;
  fireEvent.mouseDown(button("Pause"));
  fireEvent.click(button("Pause"));
  send("recording-state-changed", PAUSED);
  fireEvent.click(button("Resume"));
  fireEvent.mouseDown(screen.getByText("Paused"), { button: 2 });
  fireEvent.mouseDown(screen.getByText("Paused"));

  const commands = shell.calls.map(({ command }) => command);
  expect(commands.filter((command) => command !== "append_app_log")).toEqual([
    "pause_recording",
    "resume_recording",
    "window/start_dragging",
  ]);
});

it("asks for voice, and draws the levels that arrive while it is heard", () => {
  const scales = () =>
    Array.from(button("Voice is on").querySelectorAll<HTMLElement>(".bar-wave"), ({ style }) =>
      Number(/[\d.]+/.exec(style.transform)),
    );
  fireEvent.click(button("Transcribe voice"));
  expect(shell.argsOf("event/emit").at(-1)).toMatchObject({ event: "voice-toggle-requested" });

  send("voice-level", { levels: [1] });
  send("voice-status", { listening: true, hearing: true });
  for (const levels of [[0.5], [], [0, 7]]) send("voice-level", { levels });
  expect(scales()).toEqual([0.08, 0.08, 0.08, 0.08, 0.08, 0.54, 1]);

  send("voice-status", { listening: true, hearing: false });
  send("voice-status", { listening: true, hearing: true });
  expect(scales()).toEqual(Array(7).fill(0.08));
});
