import { useEffect, useReducer, useRef } from "react";
import { subscribeVoiceEvents } from "@/narration/voiceSession";
import { voiceVisualState } from "@/narration/voiceStatus";
import { Waveform } from "@/narration/Waveform";
import { IDLE_VOICE_LINE, reduceVoiceLine } from "./voiceLineState";

/** What the microphone hears now. It is mounted for one capture, so each capture starts empty. */
export function VoiceLine() {
  const [state, dispatch] = useReducer(reduceVoiceLine, IDLE_VOICE_LINE);
  const box = useRef<HTMLDivElement>(null);
  const { line, history } = state;
  const { waves } = voiceVisualState(state);

  useEffect(() => subscribeVoiceEvents(dispatch), []);
  useEffect(() => {
    if (line && box.current) box.current.scrollTop = box.current.scrollHeight;
  }, [line]);

  if (!line && !waves) return null;
  return (
    <div
      ref={box}
      aria-live="polite"
      className="max-h-[6rem] shrink-0 space-y-1 overflow-y-auto border-t border-ql-line bg-ql-surface px-4 py-2"
    >
      {waves && <VoiceWaveform levels={history} />}
      {line && <p className="whitespace-pre-wrap break-words text-sm text-ql-text-2">{line}</p>}
    </div>
  );
}

function VoiceWaveform({ levels }: { levels: number[] }) {
  return (
    <Waveform
      levels={levels}
      className="flex items-center justify-between"
      barClassName="h-[40px] w-[2px] rounded-full bg-ql-ink"
    />
  );
}
