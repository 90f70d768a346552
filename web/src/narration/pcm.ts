/** Microphone audio as the service takes it: mono, 16 kHz, signed 16-bit little-endian. */

const BYTES_PER_SAMPLE = 2;
const SPEECH_THRESHOLD = 350;

export function hasSpeech(pcm: Uint8Array): boolean {
  return reachesAmplitude(pcm, SPEECH_THRESHOLD);
}

/** A muted or dead input delivers exact zeros, which even a quiet room does not. */
export function hasSignal(pcm: Uint8Array): boolean {
  return reachesAmplitude(pcm, 1);
}

export function joinPcm(first: Uint8Array, second: Uint8Array): Uint8Array {
  const joined = new Uint8Array(first.length + second.length);
  joined.set(first);
  joined.set(second, first.length);
  return joined;
}

function reachesAmplitude(pcm: Uint8Array, amplitude: number): boolean {
  const samples = new DataView(pcm.buffer, pcm.byteOffset, pcm.byteLength);
  for (let at = 0; at + BYTES_PER_SAMPLE <= pcm.length; at += BYTES_PER_SAMPLE) {
    if (Math.abs(samples.getInt16(at, true)) >= amplitude) return true;
  }
  return false;
}
