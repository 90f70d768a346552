import { vi } from "vitest";
import { apiClient } from "@/service/apiClient";

interface VoiceRequest {
  /** The path below "/voice-sessions": empty for the start of a session. */
  path: string;
  body: Record<string, unknown>;
  answer(body: unknown): Promise<void>;
  fail(error: unknown): Promise<void>;
}

/** Lets every promise run that can. Needs fake timers, and moves no time. */
export async function settle(): Promise<void> {
  await vi.advanceTimersByTimeAsync(0);
}

/** The service's voice sessions, where each request stays open until the test answers it. */
export function holdVoiceRequests() {
  const requests: VoiceRequest[] = [];
  vi.spyOn(apiClient, "post").mockImplementation(
    (path, body) =>
      new Promise((resolve, reject) => {
        const thenSettle = (end: (value: unknown) => void) => (value: unknown) => {
          end(value);
          return settle();
        };
        requests.push({
          path: path.replace("/voice-sessions", ""),
          body: body as VoiceRequest["body"],
          answer: thenSettle(resolve),
          fail: thenSettle(reject),
        });
      }),
  );
  return {
    requests,
    paths: () => requests.map(({ path }) => path),
    last: () => requests.at(-1) as VoiceRequest,
  };
}

/** 100 ms of audio in which every sample has this value. */
export function pcmFrame(sample: number): Uint8Array<ArrayBuffer> {
  return new Uint8Array(new Int16Array(1600).fill(sample).buffer);
}
