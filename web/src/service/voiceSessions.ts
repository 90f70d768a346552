import { appendAppLog } from "@/bridge/appLog";
import { asList, asRecord, asText, isRecord } from "@/support/values";
import { apiClient } from "./apiClient";
import { failureStatus } from "./apiError";
import { dataUnlessNull } from "./envelope";

const SESSIONS_PATH = "/voice-sessions";
const CONFLICT_CODE = "VOICE_SEQ_CONFLICT";
const CONFLICT_STATUS = 409;

export interface VoicePageContext {
  domain?: string;
  initialPageTitle?: string;
}

export type VoiceAudioAnswer =
  | { ok: true; deltas: string[] }
  | {
      ok: false;
      conflict: boolean;
      /** The service turned the chunk down, as against an answer that never came. */
      answered: boolean;
      /** The number that the service names as the one it expects, where it names one. */
      expectedSeq?: number;
    };

export type VoiceCommitReason = "click" | "complete";

export interface VoiceCommitResult {
  title: string;
  description: string;
  /** The service heard nothing but filler words. */
  fillersOnly: boolean;
}

/** Answers the id of the new session, or null when the service opened none. */
export async function postVoiceSession(page?: VoicePageContext | null): Promise<string | null> {
  const body = {
    ...(page?.domain && { domain: page.domain }),
    ...(page?.initialPageTitle && { initialPageTitle: page.initialPageTitle }),
  };
  try {
    return asText(asRecord(dataUnlessNull(await post(SESSIONS_PATH, body))).id) || null;
  } catch {
    return null;
  }
}

export async function postVoiceAudio(
  sessionId: string,
  seq: number,
  audioBase64: string,
): Promise<VoiceAudioAnswer> {
  try {
    const answer = await post(sessionPath(sessionId, "audio"), { seq, audioBase64 });
    const fields = dataUnlessNull(answer);
    if (isRefusal(answer)) {
      const conflict = isVoiceSeqConflict(answer) || isVoiceSeqConflict(fields);
      return { ok: false, conflict, answered: true, ...expectedSeqOf(answer) };
    }
    const deltas = asList(asRecord(fields).deltas).filter((delta) => typeof delta === "string");
    return { ok: true, deltas };
  } catch (error) {
    const answered = failureStatus(error) !== undefined;
    return { ok: false, conflict: isVoiceSeqConflict(error), answered, ...expectedSeqOf(error) };
  }
}

/** Answers null for every kind of failure: the step then gets an AI description instead. */
export async function postVoiceCommit(
  sessionId: string,
  reason: VoiceCommitReason,
): Promise<VoiceCommitResult | null> {
  try {
    const answer = await post(sessionPath(sessionId, "commit"), { reason });
    const fields = dataUnlessNull(answer);
    if (isRefusal(answer) || !isRecord(fields)) return null;
    return {
      title: asText(fields.title) ?? "",
      description: asText(fields.description) ?? "",
      fillersOnly: fields.fillersOnly === true,
    };
  } catch {
    return null;
  }
}

export async function postVoiceSessionEnd(sessionId: string): Promise<void> {
  try {
    await post(sessionPath(sessionId, "end"), {});
  } catch {
    // The page has let go of the session whether or not the service hears of it.
  }
}

/** The service names a conflict in several places, in a refused answer as in an HTTP error. */
function isVoiceSeqConflict(refusal: unknown): boolean {
  const outer = asRecord(refusal);
  const response = asRecord(outer.response);
  const body = asRecord(response.data);
  return (
    outer.status === CONFLICT_STATUS ||
    response.status === CONFLICT_STATUS ||
    [outer, asRecord(outer.error), body, asRecord(body.error)].some(
      ({ code, statusCode }) => code === CONFLICT_CODE || statusCode === CONFLICT_STATUS,
    )
  );
}

/** Read wherever a conflict may be named, in a refused answer as in an HTTP error. */
function expectedSeqOf(refusal: unknown): { expectedSeq?: number } {
  const outer = asRecord(refusal);
  const body = asRecord(asRecord(outer.response).data);
  const places = [outer, asRecord(outer.data), asRecord(outer.error), body, asRecord(body.error)];
  const expectedSeq = places
    .map((place) => place.expectedSeq)
    .find((value) => Number.isSafeInteger(value) && Number(value) > 0);
  return expectedSeq === undefined ? {} : { expectedSeq: Number(expectedSeq) };
}

function sessionPath(sessionId: string, action: string): string {
  return `${SESSIONS_PATH}/${encodeURIComponent(sessionId)}/${action}`;
}

function post(path: string, body: object): Promise<unknown> {
  void appendAppLog(`[voice] POST ${path}`);
  return apiClient.post(path, body);
}

function isRefusal(answer: unknown): boolean {
  return asRecord(answer).success === false || asRecord(dataUnlessNull(answer)).success === false;
}
