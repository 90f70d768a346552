import { act, render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  abandonVoiceSession,
  beginStepVoiceCommit,
  currentVoiceSessionId,
  endVoiceSession,
  endVoiceSessionBounded,
  TAKE_BACK_MS,
} from "@/narration/voiceSession";
import { captureStore } from "@/state/captureStore";
import { elapse } from "@/testing/elapse";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { holdVoiceRequests, pcmFrame, settle } from "@/testing/voiceService";
import { MicrophoneNotice } from "./MicrophoneNotice";
import { useVoiceNarration } from "./useVoiceNarration";
import { VoiceLine } from "./VoiceLine";

const OFF = { listening: false, hearing: false };
const DENIED = { listening: true, hearing: false, permission: "denied" };

/** The web view's audio, as far as the page can tell whether something is still open. */
function installAudio() {
  const open = new Set<object>();
  let trouble: AudioTrouble | null = null;
  const never = () => new Promise<never>(() => {});
  const port = { onmessage: (_: { data: unknown }) => {}, close() {} };
  class AudioNode {
    port = port;
    gain = { value: 1 };
    connect = (next: AudioNode) => next;
    disconnect() {}
  }
  class AudioContext extends EventTarget {
    state = "running";
    audioWorklet = {
      addModule: async () => {
        if (trouble === "worklet fails") throw new DOMException("no module", "AbortError");
        if (trouble === "worklet hangs") await never();
        open.add(this);
      },
    };
    createMediaStreamSource = () => new AudioNode();
    createGain = () => new AudioNode();
    suspend = () => (trouble === "suspend hangs" ? never() : Promise.resolve());
    close = async () => open.delete(this);
  }
  function openStream() {
    const track = { stop: () => open.delete(track), onended: null as (() => void) | null };
    open.add(track);
    const stream = { active: true, getTracks: () => [track] };
    const endFromOutside = () => {
      stream.active = false;
      act(() => track.onended?.());
    };
    streams.push(endFromOutside);
    return stream;
  }
  const streams: (() => void)[] = [];
  const getUserMedia = vi.fn(async () => openStream());

  vi.stubGlobal("AudioContext", AudioContext);
  vi.stubGlobal("AudioWorkletNode", AudioNode);
  vi.stubGlobal("navigator", { userAgent: "Windows", mediaDevices: { getUserMedia } });
  vi.spyOn(HTMLIFrameElement.prototype, "contentWindow", "get").mockReturnValue(window);
  Object.assign(URL, { createObjectURL: () => "blob:worklet", revokeObjectURL() {} });
  // jsdom's listeners accept only jsdom's own signals, and the context here is never suspended.
  vi.spyOn(EventTarget.prototype, "addEventListener").mockImplementation(() => {});

  const post = (data: object) => act(() => port.onmessage({ data }));
  const unplug = () => streams.at(-1)?.();
  const breakAudio = (how: AudioTrouble) => {
    trouble = how;
  };
  return { open, getUserMedia, openStream, post, unplug, breakAudio };
}

type AudioTrouble = "worklet fails" | "worklet hangs" | "suspend hangs";

function Narrated({ recording }: { recording: boolean }) {
  useVoiceNarration(recording);
  return (
    <>
      <MicrophoneNotice />
      <VoiceLine />
    </>
  );
}

let shell: FakeShell;
let service: ReturnType<typeof holdVoiceRequests>;
let audio: ReturnType<typeof installAudio>;
let view: ReturnType<typeof render>;

const page = (language: string, recording = true) => (
  <StrictMode>
    <Narrated key={language} recording={recording} />
  </StrictMode>
);

beforeEach(() => {
  vi.useFakeTimers();
  shell = installFakeShell({ request_microphone_access: () => "granted" });
  service = holdVoiceRequests();
  captureStore.getState().startCapture(1);
  view = render(page("en"));
  audio = installAudio();
});

afterEach(() => {
  act(() => void abandonVoiceSession());
  vi.unstubAllGlobals();
});

const hear = (sample: number) =>
  audio.post({ encoding: "pcm_s16le", pcm: pcmFrame(sample).buffer });

async function toggle() {
  act(() => shell.emit("voice-toggle-requested", null));
  await act(settle);
}

async function turnOn() {
  await toggle();
  await act(() => service.last().answer({ id: "s" }));
}

function lastOnBar(event: string) {
  const messages = shell.argsOf("event/emit_to") as { event: string; payload: unknown }[];
  return messages.findLast((message) => message.event === event)?.payload;
}

it("carries speech to the service, its level to the bar and its transcript to the line", async () => {
  await turnOn();
  hear(1000);
  audio.post({ type: "wave", peaks: [0.5, Number.NaN] });
  await elapse(80);
  await act(() => service.last().answer({ deltas: ["Click Save"] }));
  await elapse(4_000);

  expect(service.paths()).toEqual(["", "/s/audio"]);
  expect(lastOnBar("voice-status")).toEqual({ listening: true, hearing: true });
  expect(lastOnBar("voice-level")).toEqual({ levels: [0.5] });
  expect(screen.getByText("Click Save")).toBeVisible();
});

it("ignores a toggle outside a capture, or during another toggle", async () => {
  captureStore.getState().stopCapture();
  await toggle();
  expect(service.requests).toHaveLength(0);

  captureStore.getState().startCapture(1);
  await toggle();
  await toggle();
  expect(service.requests).toHaveLength(1);
});

it("goes on listening when a change of language rebuilds the screen", async () => {
  await turnOn();
  view.rerender(page("de"));
  await act(settle);
  hear(1000);

  expect(audio.open.size).toBe(2);
  expect(lastOnBar("voice-status")).toEqual({ listening: true, hearing: true });
});

it("closes the microphone when the recording ends, sends what it heard, and keeps the session for its last commit", async () => {
  await turnOn();
  hear(1000);
  view.rerender(page("en", false));
  await act(settle);
  hear(1000);
  await elapse(4_000);
  await toggle();

  expect(audio.open.size).toBe(0);
  expect(lastOnBar("voice-status")).toEqual(OFF);
  expect(service.paths()).toEqual(["", "/s/audio"]);
  expect(currentVoiceSessionId()).toBe("s");
});

it("turns voice on again at once, while the old session still commits", async () => {
  await turnOn();
  const stepCommit = beginStepVoiceCommit("step");
  await elapse(TAKE_BACK_MS);
  await toggle();
  await toggle();
  expect(service.paths()).toEqual(["", "/s/commit", ""]);
  await act(() => service.requests[2]?.answer({ id: "t" }));
  await act(() => service.requests[1]?.answer({ title: "Open", description: "Open it." }));

  expect(currentVoiceSessionId()).toBe("t");
  expect(audio.open.size).toBe(2);
  expect(await stepCommit).toMatchObject({ title: "Open" });
  expect(service.paths()).toEqual(["", "/s/commit", "", "/s/end"]);
});

describe.each([
  ["the toggle", toggle],
  ["a completion", () => act(() => void endVoiceSession())],
  ["a discard", () => act(() => void endVoiceSessionBounded())],
  ["a sign-out", () => view.unmount()],
])("after %s", (_, close) => {
  it("the microphone is closed, though the service never answers", async () => {
    await turnOn();
    expect(audio.open.size).toBe(2);
    await close();
    hear(1000);
    await elapse(4_000);

    expect(audio.open.size).toBe(0);
    expect(lastOnBar("voice-status")).toEqual(OFF);
  });

  it("a microphone that opens late is closed too", async () => {
    let allow = () => {};
    audio.getUserMedia.mockReturnValue(
      new Promise((resolve) => {
        allow = () => resolve(audio.openStream());
      }),
    );
    await turnOn();
    await close();
    allow();
    await elapse(4_000);

    expect(audio.open.size).toBe(0);
    expect(lastOnBar("voice-status")).toEqual(OFF);
  });
});

describe("a microphone in trouble", () => {
  it("is not asked for when the system blocks it", async () => {
    shell.answer({ request_microphone_access: () => "denied" });
    await turnOn();

    expect(audio.getUserMedia).not.toHaveBeenCalled();
    expect(lastOnBar("voice-status")).toEqual(DENIED);
    expect(screen.getByRole("status")).toHaveTextContent("Microphone blocked.");
    await toggle();
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("brings the hidden main window forward when the web view refuses it", async () => {
    shell.answer({
      "window/is_visible": () => false,
      "window/show": () => null,
      "window/set_focus": () => null,
    });
    audio.getUserMedia.mockRejectedValue(new DOMException("refused", "NotAllowedError"));
    await turnOn();

    expect(lastOnBar("voice-status")).toEqual(DENIED);
    expect(shell.argsOf("window/show")).toHaveLength(1);
    expect(currentVoiceSessionId()).toBe("s");
  });

  it("ends the session when there is none, and can be tried again", async () => {
    audio.getUserMedia.mockRejectedValueOnce(new DOMException("none", "NotFoundError"));
    await turnOn();
    await act(() => service.last().answer({}));
    expect(lastOnBar("voice-status")).toEqual({ ...OFF, permission: "unavailable" });

    await turnOn();
    expect(service.paths()).toEqual(["", "/s/end", ""]);
    expect(audio.open.size).toBe(2);
  });

  it.each([
    ["its worklet cannot be loaded", () => audio.breakAudio("worklet fails"), () => {}],
    ["its worklet never loads", () => audio.breakAudio("worklet hangs"), () => elapse(5_000)],
    ["its audio never suspends", () => audio.breakAudio("suspend hangs"), () => elapse(5_000)],
    ["it goes away while it records", () => {}, () => audio.unplug()],
  ])("says there is none when %s", async (_, before, during) => {
    before();
    await turnOn();
    await during();
    hear(1000);
    await act(settle);

    expect(lastOnBar("voice-status")).toEqual({ ...OFF, permission: "unavailable" });
    expect(service.paths()).toEqual(["", "/s/end"]);
    expect(audio.open.size).toBe(0);
  });

  it("is reported as silent after four seconds of zeros, until it hears something", async () => {
    await turnOn();
    hear(0);
    await elapse(4_000);
    hear(0);

    expect(lastOnBar("voice-status")).toEqual({ ...DENIED, permission: "silent" });
    expect(shell.log).toContain(
      "[voice] no audio from microphone within 4s (frames=true, nonZero=false)",
    );
    hear(1);
    expect(lastOnBar("voice-status")).toEqual({ listening: true, hearing: true });
  });
});
