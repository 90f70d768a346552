import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { decodeBase64 } from "@/support/base64";
import { installFakeShell } from "@/testing/fakeShell";
import { holdVoiceRequests, pcmFrame, settle } from "@/testing/voiceService";
import {
  abandonVoiceSession,
  beginStepVoiceCommit,
  currentVoiceSessionId,
  endVoiceSession,
  endVoiceSessionBounded,
  pushVoiceFrame,
  queueVoiceCommit,
  startVoiceSession,
  stopVoiceAudio,
  subscribeVoiceEvents,
  TAKE_BACK_MS,
  takeStepVoiceCommit,
  type VoiceEvent,
  withdrawStepVoiceCommit,
} from "./voiceSession";

const SPEECH = 1000;
const OFF = { type: "status", listening: false, hearing: false };

let service: ReturnType<typeof holdVoiceRequests>;
let events: VoiceEvent[];

beforeEach(() => {
  vi.useFakeTimers();
  installFakeShell();
  service = holdVoiceRequests();
  events = [];
  return subscribeVoiceEvents((event) => events.push(event));
});

afterEach(() => void abandonVoiceSession());

async function openSession(id = "s") {
  const started = startVoiceSession();
  await settle();
  await service.last().answer({ success: true, data: { id } });
  expect(await started).toBe(true);
  service.requests.length = 0;
  events.length = 0;
}

async function say(...samples: number[]) {
  for (const sample of samples) {
    pushVoiceFrame(pcmFrame(sample));
    await vi.advanceTimersByTimeAsync(100);
  }
}

/** Each audio request as its number and the first sample of each of its frames. */
function sentAudio() {
  return service.requests
    .filter(({ path }) => path.endsWith("/audio"))
    .map(({ body }) => {
      const samples = new Int16Array(decodeBase64(String(body.audioBase64)).buffer);
      return [body.seq, ...samples.filter((_, at) => at % 1600 === 0)];
    });
}

/** A click's commit leaves only once a press on the tray would have been taken back. */
const waitForTakeBack = () => vi.advanceTimersByTimeAsync(TAKE_BACK_MS);

const narration = (title: string) => ({ title, description: `${title}.`, fillersOnly: false });

describe("starting", () => {
  it.each([
    ["answer", { data: { id: "" } }],
    ["answer", "<html>"],
    ["fail", new Error("offline")],
  ] as const)("stays off when the service does %s with %o", async (how, value) => {
    const started = startVoiceSession({ domain: "example.org", initialPageTitle: "" });
    await settle();
    await service.last()[how](value);

    expect(service.last().body).toEqual({ domain: "example.org" });
    expect(await started).toBe(false);
    expect(events).toEqual([OFF]);
  });

  it("ends a session that opens only after its capture was discarded", async () => {
    const started = startVoiceSession();
    await endVoiceSessionBounded();
    await service.last().answer({ id: "a/b" });

    expect(await started).toBe(false);
    expect(currentVoiceSessionId()).toBeNull();
    expect(service.paths()).toEqual(["", "/a%2Fb/end"]);
  });
});

describe("sending audio", () => {
  beforeEach(() => openSession());

  it("numbers the chunks, and merges alike ones while the service is slow", async () => {
    await say(1001, 1002, 1003, 0, 0, 0, 0, 0, 0);
    await service.last().answer({ data: { deltas: ["Click", 7, " Save"] } });
    await service.last().answer({});

    expect(sentAudio()).toEqual([
      [1, 1001],
      [2, 1002, 1003],
      [3, 0, 0, 0, 0, 0],
    ]);
    expect(events).toEqual(["Click", " Save"].map((text) => ({ type: "delta", text })));
  });

  it.each([
    ["answer", { success: false, code: "VOICE_SEQ_CONFLICT" }],
    ["answer", { success: false, error: { statusCode: 409 } }],
    ["fail", { status: 409 }],
    ["fail", { response: { status: 409 } }],
    ["fail", { response: { data: { code: "VOICE_SEQ_CONFLICT" } } }],
    ["fail", { response: { data: { error: { code: "VOICE_SEQ_CONFLICT" } } } }],
  ] as const)(
    "retries once after the conflict %s %j, with a number not refused",
    async (how, conflict) => {
      await say(1001);
      await service.last()[how](conflict);
      await service.last()[how](conflict);
      await say(1002);

      expect(sentAudio()).toEqual([
        [1, 1001],
        [2, 1001],
        [3, 1002],
      ]);
    },
  );

  it.each([
    ["lost, though it was taken", { status: 409 }, [2, 1002]],
    [
      "lost, and the service names the number",
      { response: { data: { error: { code: "VOICE_SEQ_CONFLICT", expectedSeq: 7 } } } },
      [7, 1002],
    ],
  ] as const)("goes on after an answer %s", async (_, conflict, retried) => {
    await say(1001);
    await service.last().fail(new Error("Network Error"));
    await say(1002);
    await service.last().fail(conflict);
    await service.last().answer({});
    await say(1003);

    expect(sentAudio()).toEqual([[1, 1001], [1, 1002], retried, [retried[0] + 1, 1003]]);
    expect(currentVoiceSessionId()).toBe("s");
  });

  it("ends a session that the service refuses three times in a row", async () => {
    for (const sample of [1001, 1002, 1003]) {
      await say(sample);
      await service.last().fail({ response: { status: 404 } });
    }
    await say(1004);

    expect(sentAudio()).toEqual([
      [1, 1001],
      [1, 1002],
      [1, 1003],
    ]);
    expect(currentVoiceSessionId()).toBeNull();
    expect(events).toContainEqual(OFF);
    expect(service.paths().at(-1)).toBe("/s/end");
  });

  it("loses the queue to a refusal, and goes on with later speech", async () => {
    await say(1001, 1002);
    await service.last().fail({ response: { status: 400 } });
    await say(1003);

    expect(sentAudio()).toEqual([
      [1, 1001],
      [1, 1003],
    ]);
  });

  it("drops unsent audio and the transcript in flight at a click", async () => {
    await say(1001, 1002);
    const inFlight = service.last();
    void beginStepVoiceCommit("step");
    await say(1003);
    await inFlight.answer({ deltas: ["stale"] });
    await waitForTakeBack();
    await service.last().answer(narration("Open"));

    expect(sentAudio()).toEqual([
      [1, 1001],
      [2, 1003],
    ]);
    expect(events).toEqual([{ type: "reset" }, { type: "commit", ...narration("Open") }]);
  });

  it("commits a click once its audio is answered, and sends later audio after the commit", async () => {
    await say(1001);
    const inFlight = service.last();
    const commit = beginStepVoiceCommit("step");
    await say(1002);
    expect(service.paths()).toEqual(["/s/audio"]);

    await inFlight.fail({ response: { status: 409 } });
    await service.last().answer({});
    expect(service.paths()).toEqual(["/s/audio", "/s/audio"]);
    await waitForTakeBack();
    expect(service.paths()).toEqual(["/s/audio", "/s/audio", "/s/commit"]);
    await service.last().answer(narration("Open"));

    expect(await commit).toEqual(narration("Open"));
    expect(sentAudio()).toEqual([
      [1, 1001],
      [2, 1001],
      [3, 1002],
    ]);
  });

  it("makes no commit for a step taken back before its commit leaves, and gives its audio to the next", async () => {
    await say(1001);
    const inFlight = service.last();
    const withdrawn = beginStepVoiceCommit("tray");
    await say(1002);
    withdrawStepVoiceCommit("tray");
    await inFlight.answer({});
    await waitForTakeBack();
    expect(await withdrawn).toBeNull();
    expect(service.paths()).toEqual(["/s/audio", "/s/audio"]);

    const next = beginStepVoiceCommit("step");
    await waitForTakeBack();
    await service.last().answer({});
    await service.last().answer(narration("Open"));
    expect(await next).toEqual(narration("Open"));
    expect(service.paths()).toEqual(["/s/audio", "/s/audio", "/s/commit"]);
  });

  it("sends all the recorded audio before the closing commit, and the end after it", async () => {
    await say(1001);
    const inFlight = service.last();
    await say(1002);
    const closing = queueVoiceCommit("complete");
    const ended = endVoiceSession();
    await say(1003);
    expect(service.paths()).toEqual(["/s/audio"]);

    await inFlight.answer({});
    await service.last().answer({});
    await service.last().answer(narration("Done"));
    await service.last().answer({});
    await ended;

    expect(await closing).toEqual(narration("Done"));
    expect(service.paths()).toEqual(["/s/audio", "/s/audio", "/s/commit", "/s/end"]);
    expect(sentAudio()).toEqual([
      [1, 1001],
      [2, 1002],
    ]);
  });

  it("at the end of the recording sends what it recorded and no more, and the closing commit waits for it", async () => {
    await say(1001);
    const inFlight = service.last();
    await say(1002);
    stopVoiceAudio();
    await say(1003);
    expect(events.at(-1)).toEqual(OFF);
    expect(currentVoiceSessionId()).toBe("s");

    const closing = queueVoiceCommit("complete");
    const ended = endVoiceSession();
    await settle();
    expect(service.paths()).toEqual(["/s/audio"]);
    await inFlight.answer({});
    await service.last().answer({});
    expect(service.paths()).toEqual(["/s/audio", "/s/audio", "/s/commit"]);
    await service.last().answer(narration("Done"));
    await service.last().answer({});
    await ended;

    expect(await closing).toEqual(narration("Done"));
    expect(service.paths()).toEqual(["/s/audio", "/s/audio", "/s/commit", "/s/end"]);
    expect(sentAudio()).toEqual([
      [1, 1001],
      [2, 1002],
    ]);
  });

  it("waits a minute at most for audio that is never answered", async () => {
    await say(1001);
    stopVoiceAudio();
    const closing = queueVoiceCommit("complete");
    await vi.advanceTimersByTimeAsync(59_999);
    expect(service.paths()).toEqual(["/s/audio"]);
    await vi.advanceTimersByTimeAsync(1);
    await service.last().answer(narration("Done"));

    expect(await closing).toEqual(narration("Done"));
  });

  it("starts the next session at 1, whatever the last one still answers", async () => {
    await say(SPEECH);
    const inFlight = service.last();
    void endVoiceSession();
    await settle();
    const end = service.last();
    await openSession("next");
    await inFlight.answer({ deltas: ["stale"] });
    await end.answer({});
    await say(SPEECH);

    expect(sentAudio()).toEqual([[1, SPEECH]]);
    expect(events).toEqual([]);
  });
});

describe("closing with commits under way", () => {
  let commits: ReturnType<typeof beginStepVoiceCommit>[];

  beforeEach(async () => {
    await openSession();
    commits = ["answered", "in flight", "queued"].map(beginStepVoiceCommit);
    await waitForTakeBack();
    await service.last().answer({ data: narration("One") });
  });

  it("an end reports off at once, and keeps every step's narration", async () => {
    const ended = endVoiceSession();
    expect(events.at(-1)).toEqual(OFF);
    await service.last().fail(new Error("lost"));
    await service.last().answer(narration("Three"));
    await service.last().fail(new Error("lost"));
    await ended;

    expect(service.paths()).toEqual(["/s/commit", "/s/commit", "/s/commit", "/s/end"]);
    expect(await Promise.all(["answered", "in flight", "queued"].map(takeStepVoiceCommit))).toEqual(
      [narration("One"), null, narration("Three")],
    );
  });

  it.each([
    ["an open session", () => {}],
    ["a session that is already ending", endVoiceSession],
  ])("a discard of %s forgets them all", async (_, before) => {
    const inFlight = service.last();
    void before();
    void endVoiceSessionBounded();
    await inFlight.answer(narration("Two"));

    expect(takeStepVoiceCommit("answered")).toBeNull();
    expect(await Promise.all(commits.slice(1))).toEqual([null, null]);
    expect(service.paths()).toEqual(["/s/commit", "/s/commit", "/s/end"]);
  });

  it("after a discard, the next session's closing commit waits for none of them", async () => {
    void endVoiceSessionBounded();
    await settle();
    await openSession("next");
    const closed = vi.fn();
    void queueVoiceCommit("complete").then(closed);
    await settle();
    await service.last().answer(narration("Done"));

    expect(service.paths()).toEqual(["/next/commit"]);
    expect(closed).toHaveBeenCalledWith(narration("Done"));
  });

  it("a discard waits five seconds for a stalled service", async () => {
    const done = vi.fn();
    void endVoiceSessionBounded().then(done);
    await vi.advanceTimersByTimeAsync(4_999);
    expect(service.last().path).toBe("/s/end");
    expect(done).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toHaveBeenCalled();
  });
});
