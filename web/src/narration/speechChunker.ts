import { encodeBase64 } from "@/support/base64";
import { hasSpeech, joinPcm } from "./pcm";

const MAX_CHUNK_BYTES = 16_000;
const FLUSH_DELAY_MS = 80;
/** Half a second of quiet still follows speech, so that the service hears the sentence end. */
const HANGOVER_BYTES = 16_000;

const NO_AUDIO: Uint8Array = new Uint8Array();

export interface SpeechChunker {
  push(frame: Uint8Array): void;
  flush(): void;
  /** Forgets the audio that has not left yet. */
  drop(): void;
}

/** Groups PCM frames into base64 chunks, and leaves out the silence between utterances. */
export function createSpeechChunker(onChunk: (chunk: string) => void): SpeechChunker {
  let buffer = NO_AUDIO;
  let holdsSpeech = false;
  let hangover = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;

  function drop() {
    clearTimeout(timer);
    timer = undefined;
    holdsSpeech = false;
    buffer = NO_AUDIO;
  }

  function flush() {
    const audio = buffer;
    drop();
    if (audio.length > 0) onChunk(encodeBase64(audio));
  }

  function pushSpeech(frame: Uint8Array) {
    if (!holdsSpeech) flush();
    hangover = HANGOVER_BYTES;
    buffer = joinPcm(buffer, frame);
    holdsSpeech = true;
    if (buffer.length >= MAX_CHUNK_BYTES) flush();
    else timer ??= setTimeout(flush, FLUSH_DELAY_MS);
  }

  function pushQuiet(frame: Uint8Array) {
    if (buffer.length === 0 && hangover === 0) return;
    buffer = joinPcm(buffer, frame);
    hangover = Math.max(0, hangover - frame.length);
    if (holdsSpeech || hangover === 0) flush();
  }

  return {
    push: (frame) => (hasSpeech(frame) ? pushSpeech(frame) : pushQuiet(frame)),
    flush,
    drop,
  };
}
