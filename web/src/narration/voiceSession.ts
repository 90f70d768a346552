/**
 * The main page's one voice session at the service.
 *
 * A session closes in one of two ways. `endVoiceSession` keeps what was narrated, for the steps
 * that are still being enriched. `abandonVoiceSession` and `endVoiceSessionBounded` forget it,
 * because the steps are gone too.
 */

import type { VoicePermission, VoiceStatusMessage } from "@/bridge/records";
import {
  postVoiceAudio,
  postVoiceCommit,
  postVoiceSession,
  postVoiceSessionEnd,
  type VoiceCommitReason,
  type VoiceCommitResult,
  type VoicePageContext,
} from "@/service/voiceSessions";
import { settlesWithin } from "@/support/waiting";
import { type AudioSender, createAudioSender } from "./audioSender";
import { createSpeechChunker, type SpeechChunker } from "./speechChunker";

export type VoiceEvent =
  | ({ type: "status" } & VoiceStatusMessage)
  | { type: "level"; levels: number[] }
  | { type: "delta"; text: string }
  | ({ type: "commit" } & VoiceCommitResult)
  | { type: "reset" };

type PendingCommit = Promise<VoiceCommitResult | null>;

interface Session {
  readonly id: string;
  lastAcceptedSeq: number;
  lastCommit: PendingCommit;
  pipeline?: { chunker: SpeechChunker; sender: AudioSender };
}

const DISCARD_WAIT_MS = 5_000;

const listeners = new Set<(event: VoiceEvent) => void>();
const stepCommits = new Map<string, PendingCommit>();
let openSession: Session | null = null;
/** Counts the ends, by which a start learns that it was overtaken. */
let endCount = 0;
/** Counts the abandonments, by which a commit learns that its step is gone. */
let abandonCount = 0;

export function subscribeVoiceEvents(listener: (event: VoiceEvent) => void): () => void {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

export function emitVoiceStatus(
  listening: boolean,
  hearing: boolean,
  permission?: VoicePermission,
): void {
  broadcast({ type: "status", listening, hearing, ...(permission && { permission }) });
}

export function emitVoiceLevels(levels: number[]): void {
  broadcast({ type: "level", levels });
}

export function currentVoiceSessionId(): string | null {
  return openSession?.id ?? null;
}

/** Answers whether a session is open now. */
export async function startVoiceSession(page?: VoicePageContext | null): Promise<boolean> {
  const previousEnd = openSession && endVoiceSession();
  const endsBefore = endCount;
  await previousEnd;
  const id = await postVoiceSession(page);

  if (endCount !== endsBefore) {
    // The capture ended meanwhile, and nothing would ever close this session or its microphone.
    if (id) void postVoiceSessionEnd(id);
    return false;
  }
  if (id) {
    openSession = { id, lastAcceptedSeq: 0, lastCommit: Promise.resolve(null) };
    restartAudioPipeline(openSession);
  }
  emitVoiceStatus(id !== null, false);
  return id !== null;
}

/**
 * For the toggle and the completion: stops listening at once, but lets the queued commits finish
 * and keeps each for its step, however long that step waits for its enrichment.
 */
export async function endVoiceSession(): Promise<void> {
  const session = openSession;
  openSession = null;
  endCount += 1;
  // This status closes the microphone, so it must not wait for the service.
  emitVoiceStatus(false, false);
  if (!session) return;

  stopAudioPipeline(session);
  await session.lastCommit;
  await postVoiceSessionEnd(session.id);
}

/** For a new capture: ends the session and forgets every commit, finished or not. */
export function abandonVoiceSession(): Promise<void> {
  abandonCount += 1;
  stepCommits.clear();
  if (openSession) openSession.lastCommit = Promise.resolve(null);
  return endVoiceSession();
}

/** For a discard: `abandonVoiceSession`, without letting a stalled service hold up the user. */
export async function endVoiceSessionBounded(): Promise<void> {
  await settlesWithin(DISCARD_WAIT_MS, abandonVoiceSession());
}

export function pushVoiceFrame(frame: Uint8Array): void {
  openSession?.pipeline?.chunker.push(frame);
}

/** Commits what was said since the last commit, once the earlier commits have been answered. */
export function queueVoiceCommit(reason: VoiceCommitReason): PendingCommit {
  const session = openSession;
  if (!session) return Promise.resolve(null);
  const abandonsBefore = abandonCount;
  const isWanted = () => abandonCount === abandonsBefore;

  session.lastCommit = session.lastCommit.then(async () => {
    const result = isWanted() ? await commitVoiceSession(session, reason) : null;
    return isWanted() ? result : null;
  });
  return session.lastCommit;
}

/** At a new step: what was said up to this click becomes the step's narration. */
export function beginStepVoiceCommit(stepId: string): PendingCommit {
  if (!openSession) return Promise.resolve(null);
  broadcast({ type: "reset" });
  openSession.pipeline?.chunker.drop();
  openSession.pipeline?.sender.drop();
  const commit = queueVoiceCommit("click");
  stepCommits.set(stepId, commit);
  return commit;
}

export function takeStepVoiceCommit(stepId: string): PendingCommit | null {
  const commit = stepCommits.get(stepId) ?? null;
  stepCommits.delete(stepId);
  return commit;
}

async function commitVoiceSession(session: Session, reason: VoiceCommitReason): PendingCommit {
  const result = await postVoiceCommit(session.id, reason);
  if (result) broadcast({ type: "commit", ...result });
  return result;
}

function restartAudioPipeline(session: Session): void {
  stopAudioPipeline(session);
  const sender = createAudioSender({
    send: (seq, audioBase64) => postVoiceAudio(session.id, seq, audioBase64),
    nextSeq: () => session.lastAcceptedSeq + 1,
    onAccepted: (seq, deltas) => {
      session.lastAcceptedSeq = Math.max(session.lastAcceptedSeq, seq);
      if (session !== openSession) return;
      for (const text of deltas) broadcast({ type: "delta", text });
    },
    // The refused audio is lost, but what the user says next gets through.
    onStop: () => restartAudioPipeline(session),
  });
  session.pipeline = { sender, chunker: createSpeechChunker(sender.push) };
}

function stopAudioPipeline({ pipeline }: Session): void {
  pipeline?.chunker.drop();
  pipeline?.sender.stop();
}

function broadcast(event: VoiceEvent): void {
  for (const listener of listeners) listener(event);
}
