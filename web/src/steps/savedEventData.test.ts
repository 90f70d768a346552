import { expect, it } from "vitest";
import { normalizeStepEventData } from "./savedEventData";

it.each([
  [undefined, {}],
  [
    { kind: "INPUT", input_value: "ada", target_element_attributes: { name: "user" } },
    {
      type: "input",
      value: "ada",
      inputType: "text",
      field_name: null,
      fieldName: null,
      placeholder: "",
      label: "user",
    },
  ],
  [
    { type: "Navigation", url: "/b", from_url: "/a" },
    { type: "navigation", url: "/b", fromUrl: "/a", toUrl: "/b" },
  ],
  [
    { kind: "DRAG", screenshot: "data:", clickInCropX: 0 },
    { type: "drag", clickInCropX: 0 },
  ],
])("saves %j as %j", (record, saved) => {
  expect(normalizeStepEventData(record)).toEqual(saved);
});
