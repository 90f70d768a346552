import { execFile, execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { promisify } from "node:util";
import { run } from "./run";
import { waitFor } from "./waitFor";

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
  // The sound server's own stream, which feeds the microphone, has no client in the third column.
  return /^\d+\t\d+\t\d+\t/m.test(await run("pactl", "list", "short", "source-outputs"));
}

/** Listens from before the action until the speakers have made a sound. */
export async function waitForSoundFrom(action: () => Promise<void>): Promise<void> {
  const recorder = spawn("parec", ["--device=speakers.monitor", "--latency-msec=50"]);
  let heard = false;
  recorder.stdout.on("data", (samples: Buffer) => {
    heard ||= samples.some((byte) => byte !== 0);
  });
  try {
    await once(recorder.stdout, "data");
    await action();
    await waitFor("a sound from the speakers", () => heard);
  } finally {
    recorder.kill();
  }
}

async function playToMicrophone(samples: Buffer): Promise<void> {
  const format = ["--format=s16le", "--channels=1", `--rate=${SAMPLE_RATE}`];
  const playing = promisify(execFile)("pacat", ["--device=voice", ...format]);
  playing.child.stdin?.end(samples);
  await playing;
}
