import type { VoiceAudioAnswer } from "@/service/voiceSessions";
import { decodeBase64, encodeBase64 } from "@/support/base64";
import { hasSpeech, joinPcm } from "./pcm";

interface AudioSenderOptions {
  send(seq: number, audioBase64: string): Promise<VoiceAudioAnswer>;
  nextSeq(): number;
  onAccepted(seq: number, deltas: string[]): void;
  /** The sender gave up, and ignores every later chunk. */
  onStop(): void;
}

export interface AudioSender {
  push(chunk: string): void;
  /** Takes no more chunks. Settles once the chunk in flight, if any, has been answered. */
  stop(): Promise<void>;
  /**
   * Forgets the waiting chunks, and the transcript of the one in flight. Chunks still held back
   * stay: they were said after the work that holds them, so they belong to what comes next.
   * Settles once the one in flight and those have been answered.
   */
  drop(): Promise<void>;
  /** Chunks that come from now on leave only once this work has settled. */
  holdUntil(work: Promise<unknown>): void;
  /** Sends what waits and takes no more. Settles once all of it has been answered. */
  finish(): Promise<void>;
}

type Outcome = "accepted" | "conflict" | "refused";

const NOTHING_IN_FLIGHT = Promise.resolve();

interface Hold {
  released: Promise<void>;
  isReleased: boolean;
}

interface Waiting {
  chunk: string;
  hold: Hold;
  /** Settles once the chunk has been answered, or will never be sent. */
  done: Promise<void>;
  settle(): void;
}

const NO_HOLD: Hold = { released: NOTHING_IN_FLIGHT, isReleased: true };

function waiting(chunk: string, hold: Hold): Waiting {
  let settle = () => {};
  const done = new Promise<void>((resolve) => {
    settle = resolve;
  });
  return { chunk, hold, done, settle };
}

/** Sends chunks one at a time and in order, with one retry after a sequence conflict. */
export function createAudioSender(options: AudioSenderOptions): AudioSender {
  let queue: Waiting[] = [];
  let stopped = false;
  let finishing = false;
  let draining = false;
  let generation = 0;
  let hold = NO_HOLD;
  let inFlight: Promise<void> = NOTHING_IN_FLIGHT;
  const idleWaiters: (() => void)[] = [];

  /** Takes the chunks out that `keep` refuses, as chunks that will never leave. */
  function discard(keep: (entry: Waiting) => boolean) {
    for (const entry of queue) if (!keep(entry)) entry.settle();
    queue = queue.filter(keep);
  }

  function stop() {
    stopped = true;
    discard(() => false);
    return inFlight;
  }

  function drop() {
    generation += 1;
    discard((entry) => !entry.hold.isReleased);
    return Promise.all([inFlight, ...queue.map((entry) => entry.done)]).then(() => {});
  }

  function whenIdle(): Promise<void> {
    if (!draining) return NOTHING_IN_FLIGHT;
    return new Promise((resolve) => idleWaiters.push(resolve));
  }

  function push(chunk: string) {
    if (stopped || finishing) return;
    const last = queue.at(-1);
    // Only chunks that wait for the same work may travel together.
    const merged = last?.hold === hold ? mergeAlike(last.chunk, chunk) : null;
    if (last && merged !== null) last.chunk = merged;
    else queue.push(waiting(chunk, hold));
    if (!draining) void drain();
  }

  async function drain() {
    draining = true;
    for (let next = queue[0]; next && !stopped; next = queue[0]) {
      await next.hold.released;
      // A click may have dropped the queue while this chunk waited.
      if (next !== queue[0]) continue;
      queue.shift();
      if (stopped) {
        next.settle();
        break;
      }
      inFlight = deliver(next.chunk);
      await inFlight;
      inFlight = NOTHING_IN_FLIGHT;
      next.settle();
    }
    draining = false;
    for (const resolve of idleWaiters.splice(0)) resolve();
  }

  async function deliver(chunk: string) {
    const sentIn = generation;
    const isWanted = () => !stopped && generation === sentIn;

    let outcome = await attempt(chunk);
    // A chunk dropped at a click was said before it, so its retry still belongs to that step.
    if (outcome === "conflict" && !stopped) outcome = await attempt(chunk);
    if (outcome !== "accepted" && isWanted()) {
      stop();
      options.onStop();
    }
  }

  async function attempt(chunk: string): Promise<Outcome> {
    const sentIn = generation;
    const seq = options.nextSeq();
    const answer = await options.send(seq, chunk).catch(() => null);
    if (!answer?.ok) return answer?.conflict ? "conflict" : "refused";
    // A dropped chunk has still used up its number at the service.
    options.onAccepted(seq, generation === sentIn ? answer.deltas : []);
    return "accepted";
  }

  return {
    push,
    stop,
    drop,
    holdUntil: (work) => {
      const next: Hold = { released: NOTHING_IN_FLIGHT, isReleased: false };
      next.released = work.then(
        () => {
          next.isReleased = true;
        },
        () => {
          next.isReleased = true;
        },
      );
      hold = next;
    },
    finish: () => {
      finishing = true;
      return whenIdle();
    },
  };
}

/** Speech joins speech and quiet joins quiet, so that a slow service gets few requests. */
function mergeAlike(waiting: string | undefined, chunk: string): string | null {
  if (waiting === undefined) return null;
  try {
    const first = decodeBase64(waiting);
    const second = decodeBase64(chunk);
    return hasSpeech(first) === hasSpeech(second) ? encodeBase64(joinPcm(first, second)) : null;
  } catch {
    return null;
  }
}
