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

export function encodeChunk(pcm: Uint8Array): string {
  return btoa(Array.from(pcm, (byte) => String.fromCharCode(byte)).join(""));
}

/** Answers null for a text that is not base64. */
export function decodeChunk(chunk: string): Uint8Array | null {
  try {
    return Uint8Array.from(atob(chunk), (character) => character.charCodeAt(0));
  } catch {
    return null;
  }
}

function reachesAmplitude(pcm: Uint8Array, amplitude: number): boolean {
  const samples = new DataView(pcm.buffer, pcm.byteOffset, pcm.byteLength);
  for (let at = 0; at + BYTES_PER_SAMPLE <= pcm.length; at += BYTES_PER_SAMPLE) {
    if (Math.abs(samples.getInt16(at, true)) >= amplitude) return true;
  }
  return false;
}
