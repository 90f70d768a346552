import { emit } from "@/bridge/events";
import { voiceStatusText, voiceVisualState } from "@/narration/voiceStatus";
import { Waveform } from "@/narration/Waveform";
import type { BarVoice } from "./useBarVoice";

export function MicrophoneButton({ voice }: { voice: BarVoice }) {
  const { armed, waves } = voiceVisualState(voice);
  const label = voiceStatusText(voice);
  return (
    <button
      type="button"
      className="bar-button bar-microphone"
      data-waves={waves}
      aria-label={label}
      aria-pressed={armed}
      title={label}
      onClick={requestToggle}
    >
      {waves ? (
        <Waveform levels={voice.levels} className="bar-waveform" barClassName="bar-wave" />
      ) : (
        <MicrophoneGlyph crossedOut={!armed} />
      )}
    </button>
  );
}

function MicrophoneGlyph({ crossedOut }: { crossedOut: boolean }) {
  return (
    <svg
      viewBox="0 0 24 24"
      width={14}
      height={14}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.75}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d="M12 3a3 3 0 0 0-3 3v6a3 3 0 0 0 6 0V6a3 3 0 0 0-3-3z" />
      <path d="M19 11a7 7 0 0 1-14 0" />
      <path d="M12 18v3" />
      {crossedOut && <path d="M4 4l16 16" />}
    </svg>
  );
}

function requestToggle() {
  emit("voice-toggle-requested").catch((error) => console.error("Failed to toggle voice:", error));
}
