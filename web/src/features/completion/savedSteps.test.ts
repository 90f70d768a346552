import { expect, test } from "vitest";
import type { CapturedStep } from "@/state/captureStore";
import { planDraftFill, savedForm } from "./savedSteps";

const steps = ["a", "b", "c"].map(
  (id, index): CapturedStep => ({
    id,
    order: index + 1,
    eventData: {},
    screenshotUploading: false,
    timestamp: 0,
    title: "Click",
  }),
);
const sent = new Map([
  ...steps.map((step, index) => [step.id, savedForm(step, index)] as const),
  ["gone", "{}"],
]);
const heldStep = (id: string | undefined, order: number) => ({
  order,
  eventData: { captureEventId: id },
});

test.each([
  { held: [], fill: { kind: "add", from: 0 } },
  {
    held: [
      ["b", 2],
      ["a", 1],
    ],
    fill: { kind: "add", from: 2 },
  },
  {
    held: [
      ["a", 1],
      ["b", 2],
      ["c", 3],
    ],
    fill: { kind: "add", from: 3 },
  },
  { held: [["gone", 1]], fill: { kind: "outdated" } },
  { held: [["b", 1]], fill: { kind: "outdated" } },
  {
    held: [
      ["a", 1],
      ["a", 2],
    ],
    fill: { kind: "outdated" },
  },
  {
    held: [
      ["a", 1],
      ["b", 2],
      ["c", 3],
      ["gone", 4],
    ],
    fill: { kind: "outdated" },
  },
  {
    held: [
      ["a", 1],
      ["written elsewhere", 2],
    ],
    fill: { kind: "foreign" },
  },
  { held: [[undefined, 1]], fill: { kind: "foreign" } },
] as const)("a document that holds $held is filled by $fill", ({ held, fill }) => {
  const document = held.map(([id, order]) => heldStep(id, order));
  expect(planDraftFill(document, steps, sent)).toEqual(fill);
});

test("a document that holds a step which has changed since it was sent is outdated", () => {
  const pictured = { ...steps[0], screenshotKeys: { original: "original-a" } } as CapturedStep;
  const document = [heldStep("a", 1)];
  expect(planDraftFill(document, [pictured, ...steps.slice(1)], sent)).toEqual({
    kind: "outdated",
  });
  expect(planDraftFill(document, steps, sent)).toEqual({ kind: "add", from: 1 });
});
