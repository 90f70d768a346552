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
  stop(): void;
  /** Forgets the waiting chunks, and the transcript of the one in flight. */
  drop(): void;
}

type Outcome = "accepted" | "conflict" | "refused";

/** Sends chunks one at a time and in order, with one retry after a sequence conflict. */
export function createAudioSender(options: AudioSenderOptions): AudioSender {
  let queue: string[] = [];
  let stopped = false;
  let draining = false;
  let generation = 0;

  function stop() {
    stopped = true;
    queue = [];
  }

  function drop() {
    generation += 1;
    queue = [];
  }

  function push(chunk: string) {
    if (stopped) return;
    const merged = mergeAlike(queue.at(-1), chunk);
    if (merged === null) queue.push(chunk);
    else queue[queue.length - 1] = merged;
    if (!draining) void drain();
  }

  async function drain() {
    draining = true;
    for (let chunk = queue.shift(); chunk !== undefined; chunk = queue.shift()) {
      await deliver(chunk);
    }
    draining = false;
  }

  async function deliver(chunk: string) {
    const sentIn = generation;
    const isWanted = () => !stopped && generation === sentIn;

    let outcome = await attempt(chunk);
    if (outcome === "conflict" && isWanted()) outcome = await attempt(chunk);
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

  return { push, stop, drop };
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
