import { expect, it } from "vitest";
import { documentStepCount } from "./navigationSteps";

const click = { title: "Click Save" };

it.each([
  [{ steps: [click, { title: " navigate  to Billing" }, click], stepCount: 5 }, 2],
  [{ steps: [{ instruction: "Navigate to Billing" }, { title: "Navigate to" }] }, 1],
  [{ steps: [{ eventData: { type: "navigate" } }, { eventData: { kind: "Navigation" } }] }, 0],
  [{ steps: [click, click], stepCount: 1 }, 1],
  [{ steps: [click], stepCount: -1 }, 1],
  [{ steps: 4, stepCount: 7 }, 7],
  [{ steps: 4 }, 4],
  [{}, 0],
])("counts %j as %i steps", (document, count) => {
  expect(documentStepCount(document)).toBe(count);
});
