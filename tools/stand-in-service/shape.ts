import { badRequest } from "./reply";

/** Checks one part of a request, refusing with a text that names the part. */
export type Shape<Value> = (value: unknown, where: string) => Value;

function shape<Value>(expected: string, fits: (value: unknown) => boolean): Shape<Value> {
  return (value, where) => {
    if (!fits(value)) throw badRequest(`${where} must be ${expected}`);
    return value as Value;
  };
}

export function matching(pattern: RegExp, expected: string): Shape<string> {
  return shape(expected, (value) => typeof value === "string" && pattern.test(value));
}

export function oneOf<const Word extends string>(...words: Word[]): Shape<Word> {
  return shape(`one of ${words.join(", ")}`, (value) => words.includes(value as Word));
}

export const text = shape<string>("a text", (value) => typeof value === "string");
export const filledText = matching(/\S/, "a text that is not blank");
export const numberText = matching(/^-?\d+(\.\d+)?$/, "a decimal number");
export const uuid = matching(/^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$/i, "a UUID");
export const number = shape<number>("a number", Number.isFinite);
export const file = shape<File>("a file", (value) => value instanceof Blob);
export const anyRecord = shape<Record<string, unknown>>(
  "an object",
  (value) => typeof value === "object" && value !== null && !Array.isArray(value),
);

export function optional<Value>(present: Shape<Value>): Shape<Value | undefined> {
  return (value, where) => (value === undefined ? undefined : present(value, where));
}

export function listOf<Value>(entry: Shape<Value>, { atLeast = 0 } = {}): Shape<Value[]> {
  const list = shape<unknown[]>(
    `a list of at least ${atLeast}`,
    (value) => Array.isArray(value) && value.length >= atLeast,
  );
  return (value, where) =>
    list(value, where).map((item, index) => entry(item, `${where}[${index}]`));
}

/** Unknown keys are refused too: they are most often misspelt optional ones. */
export function record<Value>(fields: { [Key in keyof Value]: Shape<Value[Key]> }): Shape<Value> {
  return (value, where) => {
    const given = anyRecord(value, where);
    const unknownKey = Object.keys(given).find((key) => !Object.hasOwn(fields, key));
    if (unknownKey !== undefined) throw badRequest(`${where}.${unknownKey} is not expected`);
    for (const [key, field] of Object.entries<Shape<unknown>>(fields)) {
      field(given[key], `${where}.${key}`);
    }
    return given as Value;
  };
}
