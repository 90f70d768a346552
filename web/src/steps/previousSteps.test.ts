import { expect, it } from "vitest";
import { selectPreviousStepContext } from "./previousSteps";

it.each([
  { before: ["A", "B", "C"], context: ["B", "C"] },
  { before: ["A", "Open B", "open  b", "C"], context: ["A", "C"] },
  { before: ["A", "Capturing…", "Click (left)", ""], context: ["A"] },
  { before: [], context: [] },
])("offers $context of the titles $before", ({ before, context }) => {
  const steps = [...before, "Current", "Later"].map((title) => ({ id: title, title }));
  expect(selectPreviousStepContext(steps, "Current")).toEqual(context.map((title) => ({ title })));
});
