import { expect, test } from "vitest";
import type { CapturedStep } from "@/state/captureStore";
import { planDraftFill } from "./savedSteps";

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
const sent = new Set(["a", "b", "c", "gone"]);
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
