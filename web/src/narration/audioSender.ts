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
   * Forgets the waiting chunks, and the transcript of the one in flight. Settles once that one
   * has been answered.
   */
  drop(): Promise<void>;
  /** Chunks that come from now on leave only once this work has settled. */
  holdUntil(work: Promise<unknown>): void;
  /** Sends what waits and takes no more. Settles once all of it has been answered. */
  finish(): Promise<void>;
}

type Outcome = "accepted" | "conflict" | "refused";

const NOTHING_IN_FLIGHT = Promise.resolve();

/** Sends chunks one at a time and in order, with one retry after a sequence conflict. */
export function createAudioSender(options: AudioSenderOptions): AudioSender {
  let queue: string[] = [];
  let stopped = false;
  let finishing = false;
  let draining = false;
  let generation = 0;
  let hold: Promise<unknown> = NOTHING_IN_FLIGHT;
  let inFlight: Promise<void> = NOTHING_IN_FLIGHT;
  const idleWaiters: (() => void)[] = [];

  function stop() {
    stopped = true;
    queue = [];
    return inFlight;
  }

  function drop() {
    generation += 1;
    queue = [];
    return inFlight;
  }

  function whenIdle(): Promise<void> {
    if (!draining) return NOTHING_IN_FLIGHT;
    return new Promise((resolve) => idleWaiters.push(resolve));
  }

  function push(chunk: string) {
    if (stopped || finishing) return;
    const merged = mergeAlike(queue.at(-1), chunk);
    if (merged === null) queue.push(chunk);
    else queue[queue.length - 1] = merged;
    if (!draining) void drain();
  }

  async function drain() {
    draining = true;
    while (queue.length > 0 && !stopped) {
      const heldBy = hold;
      await heldBy;
      // A later click may have dropped the queue, or held it longer, while this one waited.
      if (heldBy !== hold) continue;
      const chunk = queue.shift();
      if (chunk === undefined || stopped) break;
      inFlight = deliver(chunk);
      await inFlight;
      inFlight = NOTHING_IN_FLIGHT;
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
      hold = work.catch(() => {});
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
