import { useEffect } from "react";
import { keptAcrossRebuild } from "@/state/keptAcrossRebuild";
import { VoiceNarration } from "./voiceNarration";

const useNarration = keptAcrossRebuild(() => new VoiceNarration());

/**
 * Lets the user narrate a capture for as long as the calling component is mounted and the
 * native recording runs.
 */
export function useVoiceNarration(recording: boolean): void {
  const narration = useNarration();
  useEffect(() => narration.mount(), [narration]);
  useEffect(() => narration.followRecording(recording), [narration, recording]);
}
