import { randomUUID } from "node:crypto";
import { badRequest, found, Refusal, success } from "../reply";
import type { Routes } from "../request";
import { filledText, number, oneOf, optional, record } from "../shape";

interface VoiceChunk {
  seq: number;
  /** 16 kHz mono 16-bit little-endian samples. */
  pcm: Buffer;
  audible: boolean;
}

interface VoiceCommit {
  reason: "click" | "complete";
  /** The sequence numbers of the chunks that arrived since the commit before. */
  covers: number[];
  /** Both are empty when none of those chunks was audible. */
  title: string;
  description: string;
}

export interface VoiceSession {
  id: string;
  chunks: VoiceChunk[];
  commits: VoiceCommit[];
  ended: boolean;
}

const pageContext = record({
  domain: optional(filledText),
  initialPageTitle: optional(filledText),
});
const audio = record({ seq: number, audioBase64: filledText });
const commit = record({ reason: oneOf("click", "complete") });

const FRAME_BYTES = 3200;
const AUDIBLE_AMPLITUDE = 350;

export function voiceSessionRoutes(sessions: VoiceSession[]) {
  const openSession = (id: string) => {
    const matches = (session: VoiceSession) => session.id === id && !session.ended;
    return found(sessions.find(matches), "Voice session");
  };

  return {
    "POST /api/voice-sessions": (request) => {
      request.json(pageContext);
      const id = randomUUID();
      sessions.push({ id, chunks: [], commits: [], ended: false });
      return success({ id });
    },

    "POST /api/voice-sessions/:id/audio": (request, id) => {
      const { chunks } = openSession(id);
      const { seq, audioBase64 } = request.json(audio);
      const expected = chunks.length + 1;
      if (seq !== expected) {
        const details = { expectedSeq: expected };
        throw new Refusal(409, "VOICE_SEQ_CONFLICT", `Expected ${expected}`, details);
      }
      const pcm = decodeFrames(audioBase64);
      const audible = isAudible(pcm);
      chunks.push({ seq, pcm, audible });
      return success({ deltas: audible ? ["made-up words "] : [] });
    },

    "POST /api/voice-sessions/:id/commit": (request, id) => {
      const { chunks, commits } = openSession(id);
      const { reason } = request.json(commit);
      const fresh = chunks.slice(commits.flatMap((earlier) => earlier.covers).length);
      const narration = narrate(fresh);
      commits.push({ reason, covers: fresh.map((chunk) => chunk.seq), ...narration });
      return success({ ...narration, fillersOnly: false });
    },

    "POST /api/voice-sessions/:id/end": (request, id) => {
      request.json(record({}));
      openSession(id).ended = true;
      return success();
    },
  } satisfies Routes;
}

function decodeFrames(audioBase64: string): Buffer {
  const pcm = Buffer.from(audioBase64, "base64");
  if (pcm.toString("base64") !== audioBase64 || pcm.length % FRAME_BYTES !== 0) {
    throw badRequest("body.audioBase64 must be whole frames in standard base64");
  }
  return pcm;
}

function isAudible(pcm: Buffer): boolean {
  const samples = new Int16Array(Uint8Array.from(pcm).buffer);
  return samples.some((sample) => Math.abs(sample) >= AUDIBLE_AMPLITUDE);
}

function narrate(chunks: VoiceChunk[]): Pick<VoiceCommit, "title" | "description"> {
  if (!chunks.some((chunk) => chunk.audible)) return { title: "", description: "" };
  const range = `chunks ${chunks[0]?.seq} to ${chunks.at(-1)?.seq}`;
  return { title: `Narration of ${range}`, description: `A made-up transcript of ${range}.` };
}
