import { execFile, execFileSync } from "node:child_process";
import { promisify } from "node:util";
import { run } from "./run";

// All of this needs a private desktop with a microphone.

/** What espeak-ng makes: mono, 16 bits. */
const SAMPLE_RATE = 22_050;
const BYTES_PER_SECOND = SAMPLE_RATE * 2;
const WAV_HEADER_BYTES = 44;

/** Says the words into the microphone, and answers how many seconds that took. */
export async function speak(words: string): Promise<number> {
  const samples = execFileSync("espeak-ng", ["--stdout", words]).subarray(WAV_HEADER_BYTES);
  await playToMicrophone(samples);
  return samples.length / BYTES_PER_SECOND;
}

export function keepQuiet(seconds: number): Promise<void> {
  return playToMicrophone(Buffer.alloc(seconds * BYTES_PER_SECOND));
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

async function playToMicrophone(samples: Buffer): Promise<void> {
  const format = ["--format=s16le", "--channels=1", `--rate=${SAMPLE_RATE}`];
  const playing = promisify(execFile)("pacat", ["--device=voice", ...format]);
  playing.child.stdin?.end(samples);
  await playing;
}
