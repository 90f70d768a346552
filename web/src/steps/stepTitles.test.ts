import { expect, it } from "vitest";
import { truncateTitle, visibleStepTitle } from "./stepTitles";

it.each([
  ["white space", "  Open \n\t the menu ", "Open the menu"],
  ["100 characters", "a".repeat(100), "a".repeat(100)],
  ["101 characters", "a".repeat(101), `${"a".repeat(97)}...`],
  ["a surrogate pair across the cut", `${"a".repeat(96)}😀 and more`, `${"a".repeat(96)}...`],
])("truncates a title with %s", (_, title, expected) => {
  expect(truncateTitle(title)).toBe(expected);
});

it.each([
  ["Capturing…", ""],
  [" — ", ""],
  ["click (RIGHT)", ""],
  ['Click on "Click (left)"', ""],
  ['Click on "Save"', 'Click on "Save"'],
])("shows the title %j as %j", (title, expected) => {
  expect(visibleStepTitle(title)).toBe(expected);
});
