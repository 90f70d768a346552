import { appendAppLog } from "@/bridge/appLog";
import { beginStepVoiceCommit, takeStepVoiceCommit } from "@/narration/voiceSession";
import { applyVoiceCommit } from "@/state/captureStore";

/**
 * Makes what was said up to this click the step's narration. It is applied when it arrives, not
 * when the step's turn in the enrichment queue comes: by then it could overwrite a later one.
 */
export async function narrateStep(id: string): Promise<void> {
  const result = await beginStepVoiceCommit(id);
  if (result) applyVoiceCommit({ ...result, eventId: id });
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
