/**
 * The main page's one voice session at the service.
 *
 * A session closes in one of two ways. `endVoiceSession` keeps what was narrated, for the steps
 * that are still being enriched. `abandonVoiceSession` and `endVoiceSessionBounded` forget it,
 * because the steps are gone too. When the recording ends, `stopVoiceAudio` closes only the audio,
 * and the session waits for its closing commit.
 */

import { appendAppLog } from "@/bridge/appLog";
import type { VoicePermission, VoiceStatusMessage } from "@/bridge/records";
import {
  postVoiceAudio,
  postVoiceCommit,
  postVoiceSession,
  postVoiceSessionEnd,
  type VoiceAudioAnswer,
  type VoiceCommitReason,
  type VoiceCommitResult,
  type VoicePageContext,
} from "@/service/voiceSessions";
import { delay, settlesWithin } from "@/support/waiting";
import { type AudioSender, createAudioSender } from "./audioSender";
import { createSpeechChunker, type SpeechChunker } from "./speechChunker";

export type VoiceEvent =
  | ({ type: "status" } & VoiceStatusMessage)
  | { type: "level"; levels: number[] }
  | { type: "delta"; text: string }
  | ({ type: "commit" } & VoiceCommitResult)
  | { type: "reset" };

type PendingCommit = Promise<VoiceCommitResult | null>;

interface Pipeline {
  chunker: SpeechChunker;
  sender: AudioSender;
}

interface Session {
  readonly id: string;
  /** A number once accepted or refused as a conflict is not offered again. */
  nextSeq: number;
  /** Answered refusals since the last accepted chunk. */
  refusalsInRow: number;
  lastCommit: PendingCommit;
  pipeline?: Pipeline;
  /**
   * Settles once every audio request sent so far has been answered, also those of a pipeline
   * that has been stopped: the service counts a chunk only when it arrives.
   */
  audioUnderWay: Promise<void>;
  /** How many of the requests in `audioUnderWay` are unanswered, for the log. */
  unansweredAudio: number;
  /** The end has been sent: the service will take nothing more. */
  closed: boolean;
}

const DISCARD_WAIT_MS = 5_000;
/**
 * How long a commit waits for audio that is under way: as long as one request may take, for the
 * native side ends every request that it carries by then.
 */
const AUDIO_ANSWER_WAIT_MS = 60_000;
/** How long audio after a click waits for that click's commit, which the service counts first. */
const COMMIT_WAIT_MS = 60_000;
/**
 * A press on the program's own tray is taken back once the panel has answered it, within half a
 * second of the press; the rest is for the word to reach the page. A click's commit waits this
 * long, so that a press which is taken back makes none.
 */
export const TAKE_BACK_MS = 1_000;
/** A session that the service has dropped refuses every chunk, and no new pipeline mends that. */
const MAX_REFUSALS_IN_ROW = 3;

const listeners = new Set<(event: VoiceEvent) => void>();
const stepCommits = new Map<string, PendingCommit>();
/** Withdraws the commit of a step that has yet to leave. */
const unsentStepCommits = new Map<string, () => void>();
/**
 * Of every session of the capture: a step's own narration must be in place before the closing
 * words add to it.
 */
const unansweredStepCommits = new Set<PendingCommit>();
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
    openSession = {
      id,
      nextSeq: 1,
      refusalsInRow: 0,
      lastCommit: Promise.resolve(null),
      audioUnderWay: Promise.resolve(),
      unansweredAudio: 0,
      closed: false,
    };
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

  // Neither the end nor a commit may overtake audio that the service has yet to count.
  stopAudioPipeline(session);
  await settlesWithin(AUDIO_ANSWER_WAIT_MS, session.audioUnderWay);
  await session.lastCommit;
  session.closed = true;
  await postVoiceSessionEnd(session.id);
}

/**
 * For the end of the recording and the start of a completion: closes the microphone at once, but
 * keeps the session open for the closing commit. What was recorded up to now is still sent, and
 * the closing commit covers it.
 */
export function stopVoiceAudio(): void {
  if (!openSession) return;
  finishAudio(openSession);
  emitVoiceStatus(false, false);
}

/** For a new capture: ends the session and forgets every commit, finished or not. */
export function abandonVoiceSession(): Promise<void> {
  abandonCount += 1;
  stepCommits.clear();
  unsentStepCommits.clear();
  // Their steps are gone, and the next capture's closing words must not wait for them.
  unansweredStepCommits.clear();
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

/**
 * Commits what was said since the last commit, once the earlier commits have been answered. The
 * audio that has been recorded is sent first, and no more is taken: this closes the narration.
 */
export function queueVoiceCommit(reason: VoiceCommitReason): PendingCommit {
  const session = openSession;
  if (!session) return Promise.resolve(null);
  finishAudio(session);
  const earlierSteps = Promise.allSettled(unansweredStepCommits);
  const commit = queueCommit(session, reason);
  return Promise.all([commit, earlierSteps]).then(([result]) => result);
}

/** At a new step: what was said up to this click becomes the step's narration. */
export function beginStepVoiceCommit(stepId: string): PendingCommit {
  const session = openSession;
  if (!session) return Promise.resolve(null);
  broadcast({ type: "reset" });
  session.pipeline?.chunker.drop();
  const sender = session.pipeline?.sender;
  if (sender) awaitAnswers(session, sender.drop());
  let withdrawn = false;
  const commit = queueCommit(session, "click", {
    notBefore: delay(TAKE_BACK_MS),
    isStillWanted: () => {
      unsentStepCommits.delete(stepId);
      return !withdrawn;
    },
  });
  unsentStepCommits.set(stepId, () => {
    withdrawn = true;
  });
  // The service gives audio to the step whose commit it has not yet had.
  sender?.holdUntil(settlesWithin(COMMIT_WAIT_MS, commit));
  stepCommits.set(stepId, commit);
  unansweredStepCommits.add(commit);
  const forget = () => void unansweredStepCommits.delete(commit);
  commit.then(forget, forget);
  return commit;
}

/**
 * For a step that is taken back: a commit that has not left yet never will, and answers null.
 * What it would have covered stays with the service for the next commit. One that has left still
 * answers what it covered, for the caller to give to another step.
 */
export function withdrawStepVoiceCommit(stepId: string): void {
  unsentStepCommits.get(stepId)?.();
  unsentStepCommits.delete(stepId);
  stepCommits.delete(stepId);
}

/** A commit that may yet be withdrawn. */
interface CommitTerms {
  notBefore: Promise<void>;
  /** Asked as the commit is about to leave. */
  isStillWanted: () => boolean;
}

const UNCONDITIONAL: CommitTerms = { notBefore: Promise.resolve(), isStillWanted: () => true };

/** The commit covers the audio sent before it, so it leaves once that has been answered. */
function queueCommit(
  session: Session,
  reason: VoiceCommitReason,
  { notBefore, isStillWanted }: CommitTerms = UNCONDITIONAL,
): PendingCommit {
  const abandonsBefore = abandonCount;
  const isWanted = () => abandonCount === abandonsBefore;
  const audioCounted = settlesWithin(AUDIO_ANSWER_WAIT_MS, session.audioUnderWay);

  session.lastCommit = session.lastCommit.then(async () => {
    // A slow completion is easier to explain with this in the log.
    if (session.unansweredAudio > 0) {
      void appendAppLog("[voice] commit waits for the audio under way");
    }
    await Promise.all([audioCounted, notBefore]);
    if (!isStillWanted() || !isWanted()) return null;
    const result = await commitVoiceSession(session, reason);
    return isWanted() ? result : null;
  });
  return session.lastCommit;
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
  const pipeline: Pipeline = {
    sender: createAudioSender({
      send: async (seq, audioBase64) => {
        const answer = await postVoiceAudio(session.id, seq, audioBase64);
        // An answer that comes after its session ended tells nothing about the next one.
        if (session.closed) return { ok: false, conflict: false, answered: false };
        countAnswer(session, seq, answer);
        return answer;
      },
      nextSeq: () => session.nextSeq,
      onAccepted: (_, deltas) => {
        if (session !== openSession) return;
        for (const text of deltas) broadcast({ type: "delta", text });
      },
      // The refused audio is lost, but what the user says next gets through.
      onStop: () => {
        if (session === openSession && session.pipeline === pipeline) restartAudioPipeline(session);
      },
    }),
    chunker: createSpeechChunker((chunk) => pipeline.sender.push(chunk)),
  };
  session.pipeline = pipeline;
}

/**
 * A chunk that was taken, or refused as a conflict, has spent its number. A lost answer or another
 * refusal spends none: if the chunk did arrive after all, the conflict that follows moves on.
 */
function countAnswer(session: Session, seq: number, answer: VoiceAudioAnswer): void {
  if (answer.ok) {
    session.nextSeq = Math.max(session.nextSeq, seq + 1);
    session.refusalsInRow = 0;
    return;
  }
  if (answer.conflict) session.nextSeq = answer.expectedSeq ?? Math.max(session.nextSeq, seq + 1);
  if (!answer.answered) return;
  session.refusalsInRow += 1;
  if (session.refusalsInRow >= MAX_REFUSALS_IN_ROW && session === openSession) {
    void appendAppLog(
      `[voice] session refused ${session.refusalsInRow} chunks in a row, ending it`,
    );
    void endVoiceSession();
  }
}

/** No more audio is taken; what was recorded is sent, and the session awaits its answers. */
function finishAudio(session: Session): void {
  const { pipeline } = session;
  session.pipeline = undefined;
  if (!pipeline) return;
  pipeline.chunker.flush();
  awaitAnswers(session, pipeline.sender.finish());
}

/** No more audio leaves; the request in flight, if any, is still awaited by the session. */
function stopAudioPipeline(session: Session): void {
  const { pipeline } = session;
  session.pipeline = undefined;
  if (!pipeline) return;
  pipeline.chunker.drop();
  awaitAnswers(session, pipeline.sender.stop());
}

function awaitAnswers(session: Session, answered: Promise<void>): void {
  session.unansweredAudio += 1;
  const counted = () => {
    session.unansweredAudio -= 1;
  };
  answered.then(counted, counted);
  session.audioUnderWay = Promise.allSettled([session.audioUnderWay, answered]).then(() => {});
}

function broadcast(event: VoiceEvent): void {
  for (const listener of listeners) listener(event);
}
