import { expect, test } from "vitest";
import type { NewCaptureStep } from "@/service/documentService";
import { missingSteps } from "./savedSteps";

const steps = [1, 2, 3].map((order): NewCaptureStep => ({ order, title: "Click", eventData: {} }));

test.each([
  { held: [], missing: [1, 2, 3] },
  { held: [2, 1], missing: [3] },
  { held: [1, 2, 3], missing: [] },
  { held: [2], missing: null },
  { held: [1, 1], missing: null },
  { held: [1, 2, 3, 4], missing: null },
  { held: [undefined], missing: null },
])("a document that holds the steps $held lacks $missing", ({ held, missing }) => {
  const lacking = missingSteps(
    held.map((order) => ({ order })),
    steps,
  );
  expect(lacking?.map((step) => step.order) ?? null).toEqual(missing);
});
