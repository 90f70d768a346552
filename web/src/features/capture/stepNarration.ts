import { appendAppLog } from "@/bridge/appLog";
import {
  beginStepVoiceCommit,
  takeStepVoiceCommit,
  withdrawStepVoiceCommit,
} from "@/narration/voiceSession";
import type { VoiceCommitResult } from "@/service/voiceSessions";
import { applyVoiceCommit, captureStore } from "@/state/captureStore";

type Words = VoiceCommitResult | null;

/** The commit of each step of this capture, which a step that is taken back hands on. */
const stepCommits = new Map<string, Promise<Words>>();
/** Said before a press that was taken back while no step came before it: for the next step. */
let carriedWords: VoiceCommitResult[] = [];

/**
 * Makes what was said up to this click the step's narration. It is applied when it arrives, not
 * when the step's turn in the enrichment queue comes: by then it could overwrite a later one.
 */
export async function narrateStep(id: string): Promise<void> {
  for (const words of carriedWords.splice(0)) applyVoiceCommit({ ...words, eventId: id });
  const commit = beginStepVoiceCommit(id);
  stepCommits.set(id, commit);
  const result = await commit;
  if (result) applyVoiceCommit({ ...result, eventId: id });
}

/**
 * A press that is taken back is no step, but what was said up to it was said about the capture.
 * Its commit, when it has left already, goes to the step before it, or to the next step when none
 * is before it. Call it while the store still holds the step.
 */
export function withdrawStepNarration(id: string): void {
  const commit = stepCommits.get(id);
  stepCommits.delete(id);
  withdrawStepVoiceCommit(id);
  if (!commit) return;
  const { capturedSteps } = captureStore.getState();
  const before = capturedSteps[capturedSteps.findIndex((step) => step.id === id) - 1]?.id;
  void commit.then((words) => {
    if (!words) return;
    const target = before ?? captureStore.getState().capturedSteps[0]?.id;
    void appendAppLog(`[ui] voice commit of withdrawn id=${id} → ${target ?? "next step"}`);
    if (target) applyVoiceCommit({ ...words, eventId: target });
    else carriedWords.push(words);
  });
}

/** A new capture owes nothing to the steps of the last one. */
export function forgetStepNarrations(): void {
  stepCommits.clear();
  carriedWords = [];
}

/** Settles once it is known whether the step is narrated. */
export async function waitForNarration(id: string): Promise<void> {
  const commit = takeStepVoiceCommit(id);
  if (!commit) return;
  const result = await commit;
  void appendAppLog(
    result
      ? `[ui] voice commit id=${id} titleLen=${result.title.trim().length}` +
          ` descriptionLen=${result.description.trim().length} fillers=${result.fillersOnly}`
      : `[ui] voice commit empty id=${id}`,
  );
}
