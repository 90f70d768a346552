import { mkdtempSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { run } from "./run";

// All of this needs a private desktop with a microphone.

const WAV_BYTES_PER_SECOND = 22_050 * 2;

/**
 * Says the words into the microphone, and answers how many seconds that took. They may hold
 * SSML, such as `<break time="2s"/>`.
 */
export async function speak(words: string): Promise<number> {
  const folder = mkdtempSync(join(tmpdir(), "speech-"));
  const file = join(folder, "speech.wav");
  await run("espeak-ng", "-m", "-w", file, words);
  await run("paplay", "--device=voice", file);
  const seconds = statSync(file).size / WAV_BYTES_PER_SECOND;
  rmSync(folder, { recursive: true });
  return seconds;
}

export async function isMicrophoneOpen(): Promise<boolean> {
  return hasClientStream("source-outputs");
}

export async function isSoundPlaying(): Promise<boolean> {
  return hasClientStream("sink-inputs");
}

/** The sound server's own streams, such as the one that feeds the microphone, have no client. */
async function hasClientStream(kind: string): Promise<boolean> {
  const streams = await run("pactl", "list", "short", kind);
  return /^\d+\t\d+\t\d+\t/m.test(streams);
}
