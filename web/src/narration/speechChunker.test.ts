import { expect, it, vi } from "vitest";
import { decodeBase64 } from "@/support/base64";
import { pcmFrame } from "@/testing/voiceService";
import { createSpeechChunker } from "./speechChunker";

/** A frame is a letter: "S" and "N" are just loud enough for speech, "q" is just too quiet. */
const SAMPLES: Record<string, number> = { S: 350, N: -350, q: 349 };

function spell(chunk: string): string {
  const frameStarts = new Int16Array(decodeBase64(chunk).buffer).filter((_, at) => at % 1600 === 0);
  const letters = Object.keys(SAMPLES);
  return Array.from(frameStarts, (sample) => letters.find((key) => SAMPLES[key] === sample)).join(
    "",
  );
}

it.each([
  ["nothing before the first speech", 100, "qqqqqqq", []],
  ["each speech frame, then half a second of quiet", 100, "qSNqqqqqqq", ["S", "N", "qqqqq"]],
  ["the collected quiet before speech returns", 100, "SqqS", ["S", "qq", "S"]],
  ["a burst in chunks of at most 500 ms", 0, "SSSSSSSq", ["SSSSS", "SSq"]],
])("sends %s", (_, frameGapMs, frames, expected) => {
  vi.useFakeTimers();
  const chunks: string[] = [];
  const chunker = createSpeechChunker((chunk) => chunks.push(spell(chunk)));
  for (const letter of frames) {
    chunker.push(pcmFrame(SAMPLES[letter] ?? 0));
    vi.advanceTimersByTime(frameGapMs);
  }
  expect(chunks).toEqual(expected);
});
