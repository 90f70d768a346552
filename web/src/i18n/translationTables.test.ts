import { expect, test } from "vitest";
import { translationTables } from "./translationTables";

/** Each key of a table, with the placeholders of its text. */
function placeholdersByKey(table: object, prefix = ""): [string, string[]][] {
  return Object.entries(table).flatMap(([name, entry]) =>
    typeof entry === "string"
      ? [[prefix + name, [...new Set(entry.match(/{{.*?}}/g))].sort()]]
      : placeholdersByKey(entry, `${prefix}${name}.`),
  );
}

test("German has the keys of English, each with the same placeholders", () => {
  const english = Object.fromEntries(placeholdersByKey(translationTables.en));
  const german = Object.fromEntries(placeholdersByKey(translationTables.de));

  expect(english["extension.capture.stepCountOfMax"]).toEqual(["{{count}}", "{{max}}"]);
  expect(german).toEqual(english);
});
