import type { VoiceEvent } from "@/narration/voiceSession";
import { type VoiceStatus, voiceVisualState } from "@/narration/voiceStatus";
import { appendWaveLevels, emptyWaveHistory, validateVoiceLevels } from "@/narration/waveLevels";

const PLACEHOLDER = "Listening";

interface VoiceLineState {
  line: string | null;
  listening: boolean;
  hearing: boolean;
  /** A click began a new utterance, and the commit of the one before has not come back yet. */
  openUtterance: boolean;
  history: number[];
}

export const IDLE_VOICE_LINE: VoiceLineState = {
  line: null,
  listening: false,
  hearing: false,
  openUtterance: false,
  history: emptyWaveHistory(),
};

export function reduceVoiceLine(state: VoiceLineState, event: VoiceEvent): VoiceLineState {
  switch (event.type) {
    case "status":
      return show(state, event, state.line, state.openUtterance);
    case "reset":
      return show(state, state, null, true);
    case "commit":
      // Text that came after the click belongs to the next step, and stays.
      return show(state, state, state.openUtterance ? state.line : null, false);
    case "delta":
      return appendFragment(state, event.text);
    case "level":
      return appendLevels(state, event.levels);
  }
}

function show(
  state: VoiceLineState,
  { listening, hearing }: VoiceStatus,
  line: string | null,
  openUtterance: boolean,
): VoiceLineState {
  if (!voiceVisualState({ listening, hearing }).liveLine) {
    return { ...IDLE_VOICE_LINE, listening, hearing };
  }
  return { ...state, listening, hearing, line: line ?? PLACEHOLDER, openUtterance };
}

function appendFragment(state: VoiceLineState, fragment: string): VoiceLineState {
  if (fragment === "" || !(state.listening || state.hearing)) return state;
  const spoken = state.line === null || state.line === PLACEHOLDER ? "" : state.line;
  return { ...state, line: spoken + fragment };
}

function appendLevels(state: VoiceLineState, value: number[]): VoiceLineState {
  const levels = validateVoiceLevels(value);
  if (!levels || !voiceVisualState(state).waves) return state;
  return { ...state, history: appendWaveLevels(state.history, levels) };
}
