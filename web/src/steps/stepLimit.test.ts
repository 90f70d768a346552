import { expect, it } from "vitest";
import { capStepsAtLimit, exceedsStepLimit, isCountableStep, isVisibleStep } from "./stepLimit";

const clicks = (count: number) =>
  Array.from({ length: count }, () => ({ eventData: { kind: "CLICK" } }));

it.each([
  { step: { eventData: { kind: "CLICK" } }, counts: true, shown: true },
  { step: { title: "No event" }, counts: true, shown: true },
  { step: { eventData: { kind: "KEYPRESS" } }, counts: true, shown: false },
  { step: { eventData: { type: "scroll" } }, counts: false, shown: false },
  { step: { eventData: { kind: "NAVIGATE" } }, counts: false, shown: false },
  { step: { kind: "NAVIGATION" }, counts: false, shown: true },
  { step: { title: " navigate\n TO settings", eventData: {} }, counts: false, shown: true },
  { step: { title: "Navigate to ", eventData: {} }, counts: true, shown: true },
  { step: { eventData: { text: "Navigate to the inbox" } }, counts: false, shown: true },
])("$step counts: $counts, is shown: $shown", ({ step, counts, shown }) => {
  expect([isCountableStep(step), isVisibleStep(step)]).toEqual([counts, shown]);
});

it("takes the 75th countable record, and beyond it only those that do not count", () => {
  expect(exceedsStepLimit(clicks(74), { kind: "CLICK" })).toBe(false);
  expect(exceedsStepLimit(clicks(75), { kind: "CLICK" })).toBe(true);
  expect(exceedsStepLimit(clicks(75), { kind: "SCROLL" })).toBe(false);
});

it("cuts just before the 76th countable step", () => {
  const navigation = { eventData: { kind: "NAVIGATION" } };
  const kept = [...clicks(75), navigation];
  expect(capStepsAtLimit([...kept, ...clicks(1), navigation])).toEqual(kept);
  expect(capStepsAtLimit(kept)).toEqual(kept);

  const click = { eventData: { kind: "CLICK" } };
  expect(capStepsAtLimit(Array(80).fill(click))).toHaveLength(75);
});
