import { useState } from "react";
import { useShellEvent } from "@/bridge/events";
import { type VoiceStatus, voiceVisualState } from "@/narration/voiceStatus";
import { latestLevels, validateVoiceLevels } from "@/narration/waveLevels";
import { asRecord, asText } from "@/support/values";

const BAR_COUNT = 7;
const FLAT_LEVELS = latestLevels([], BAR_COUNT);

export interface BarVoice extends VoiceStatus {
  levels: number[];
}

/** The microphone as the main page last reported it. */
export function useBarVoice(): BarVoice {
  const [voice, setVoice] = useState<BarVoice>({
    listening: false,
    hearing: false,
    levels: FLAT_LEVELS,
  });
  useShellEvent("voice-status", (message) => setVoice((current) => withStatus(current, message)));
  useShellEvent("voice-level", (message) => setVoice((current) => withLevel(current, message)));
  return voice;
}

function withStatus(voice: BarVoice, message: unknown): BarVoice {
  const { listening, hearing, permission } = asRecord(message);
  const status = {
    listening: listening === true,
    hearing: hearing === true,
    permission: asText(permission),
  };
  return { ...status, levels: voiceVisualState(status).waves ? voice.levels : FLAT_LEVELS };
}

function withLevel(voice: BarVoice, message: unknown): BarVoice {
  const level = validateVoiceLevels(asRecord(message).levels)?.at(-1);
  if (level === undefined || !voiceVisualState(voice).waves) return voice;
  return { ...voice, levels: appendBarLevel(voice.levels, level) };
}

function appendBarLevel(levels: number[], level: number): number[] {
  return latestLevels([...levels, level], BAR_COUNT);
}
