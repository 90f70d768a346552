import { describe, expect, it } from "vitest";
import source from "./pcmCaptureProcessor.js?raw";

const BLOCK = 128;

interface Processor {
  process(inputs: Float32Array[][]): boolean;
}
type Message = { encoding: string; pcm: ArrayBuffer } | { peaks: number[] };

/** Runs the worklet's source in the scope that the audio thread would give it. */
function loadWorklet(sampleRate: number) {
  const samples: number[] = [];
  const levels: number[] = [];
  class AudioWorkletProcessor {
    port = {
      postMessage(message: Message) {
        if ("peaks" in message) levels.push(...message.peaks);
        else samples.push(...new Int16Array(message.pcm));
      },
    };
  }
  const processors = new Map<string, Processor>();
  const register = (name: string, Class: new () => Processor) => processors.set(name, new Class());
  new Function("sampleRate", "AudioWorkletProcessor", "registerProcessor", source)(
    sampleRate,
    AudioWorkletProcessor,
    register,
  );

  let position = 0;
  function feed(seconds: number, ...channels: ((time: number) => number)[]) {
    const end = position + seconds * (sampleRate || 16_000);
    for (; position < end; position += BLOCK) {
      const block = channels.map((signal) =>
        Float32Array.from({ length: BLOCK }, (_, index) => signal((position + index) / sampleRate)),
      );
      processors.get("pcm-capture")?.process([block]);
    }
  }
  return { samples, levels, feed };
}

describe("the PCM worklet", () => {
  it.each([44_100, 48_000])("makes exactly 16,000 samples a second from %i Hz", (rate) => {
    const { samples, levels, feed } = loadWorklet(rate);
    const tone = (time: number) => 0.5 * Math.sin(2 * Math.PI * 440 * time);
    feed(30, tone);

    expect(samples).toHaveLength(30 * 16_000);
    expect(levels).toHaveLength(30 * 25);
    // One sample gained or lost anywhere would shift the rest of the tone by 2,800.
    const worstError = samples.reduce(
      (worst, sample, index) => Math.max(worst, Math.abs(sample - tone(index / 16_000) * 32_767)),
      0,
    );
    expect(worstError).toBeLessThan(20);
  });

  it.each([
    ["full scale", 48_000, [1], 32_767],
    ["negative full scale", 48_000, [-1], -32_768],
    ["an overdriven input", 48_000, [3], 32_767],
    ["stereo", 48_000, [-1, 0], -16_384],
    ["no channel", 48_000, [], 0],
    ["a context without a rate", 0, [1], 32_767],
  ])("converts %s", (_, rate, channels, expected) => {
    const { samples, feed } = loadWorklet(rate);
    feed(0.15, ...channels.map((value) => () => value));
    expect(samples).toEqual(Array(1600).fill(expected));
  });

  it("lets the level rise quickly and fall slowly", () => {
    const { levels, feed } = loadWorklet(16_000);
    feed(0.125, (time) => (time < 0.08 ? -1 : 0));
    expect(levels).toEqual([0.55, 0.7975, 0.7975 * 0.78].map((level) => expect.closeTo(level, 5)));
  });
});
