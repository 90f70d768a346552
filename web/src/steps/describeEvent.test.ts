import { expect, it } from "vitest";
import { describeCaptureEvent, fallbackStepDescription, fallbackStepTitle } from "./describeEvent";

it.each([
  [undefined, "Action"],
  [{ kind: "CLICK", description: "Click (left)" }, ""],
  [{ kind: "CLICK", description: "Click (back)" }, 'Click on "Click (back)"'],
  [{ kind: "CLICK", description: "Submit", button: "right" }, "Right-click Submit"],
  [{ type: "click", target_tag: "a", click_count: 2 }, "Double-click on a"],
  [{ kind: "KEYPRESS", key: "Enter" }, "Press Enter"],
  [
    { kind: "INPUT", input_value: "x".repeat(31), fieldName: "Email" },
    `Type "${"x".repeat(30)}..." in Email`,
  ],
  [{ kind: "INPUT", input_value: `${"x".repeat(29)}😀` }, `Type "${"x".repeat(29)}..." in field`],
  [{ kind: "NAVIGATION", to_url: "https://example.test/a?b=1#c" }, "Navigate to /a?b=1"],
  [{ kind: "NAVIGATION", url: "no address" }, "Navigate to no address"],
  [{ kind: "HOVER" }, "Hover"],
])("describes %j as %j", (record, title) => {
  expect(describeCaptureEvent(record)).toBe(title);
});

it("never falls back to the native side's own description of a click", () => {
  const raw = { kind: "CLICK", description: "Click (middle)" };
  expect(fallbackStepTitle(raw)).toBeUndefined();
  expect(fallbackStepDescription(raw, " ")).toBeUndefined();

  const described = { kind: "CLICK", description: "Submit" };
  expect(fallbackStepTitle(described)).toBe("Click Submit");
  expect(fallbackStepDescription(described, " ")).toBe("Submit");
});
