import { expect, it } from "vitest";
import { appendWaveLevels, emptyWaveHistory, validateVoiceLevels } from "./waveLevels";

const zeros = (count: number) => Array<number>(count).fill(0);

it("accepts 1 to 32 finite levels, and clamps them", () => {
  expect(validateVoiceLevels([1.5, -0.2, 0.5])).toEqual([1, 0, 0.5]);
  expect(validateVoiceLevels(zeros(32))).toHaveLength(32);
  for (const bad of [[], zeros(33), [0.5, Number.NaN], ["1"], 0.5, null]) {
    expect(validateVoiceLevels(bad)).toBeNull();
  }
});

it("keeps the history at exactly 32 levels", () => {
  const ramp = Array.from({ length: 40 }, (_, index) => index / 40);
  expect(appendWaveLevels(emptyWaveHistory(), [0.7])).toEqual([...zeros(31), 0.7]);
  expect(appendWaveLevels([0.1], [0.7])).toEqual([...zeros(30), 0.1, 0.7]);
  expect(appendWaveLevels(ramp.slice(0, 10), [])).toEqual(zeros(32));
  expect(appendWaveLevels(emptyWaveHistory(), ramp)).toEqual(ramp.slice(8));
});
