import { useEffect, useRef } from "react";
import { fetchGuideVideoVoicePreview, type GuideVideoVoice } from "@/service/userPreferences";

async function playAudio(sound: Blob, stop: AbortSignal): Promise<void> {
  const url = URL.createObjectURL(sound);
  const audio = new Audio(url);
  const release = () => {
    audio.pause();
    URL.revokeObjectURL(url);
  };
  audio.addEventListener("ended", release);
  audio.addEventListener("error", release);
  stop.addEventListener("abort", release);
  try {
    await audio.play();
  } catch (error) {
    release();
    throw error;
  }
}

/** Answers a function that settles once the sample sounds. A new sample or closing ends it. */
export function useVoiceSample(): (voice: GuideVideoVoice) => Promise<void> {
  const playing = useRef<AbortController>(undefined);
  useEffect(() => () => playing.current?.abort(), []);

  return async ({ voice, language }) => {
    playing.current?.abort();
    playing.current = new AbortController();
    const { signal } = playing.current;
    const sound = await fetchGuideVideoVoicePreview(voice, language);
    if (!signal.aborted) await playAudio(sound, signal);
  };
}
