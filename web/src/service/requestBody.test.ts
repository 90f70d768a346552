import { btoa } from "node:buffer";
import { expect, test, vi } from "vitest";
import { encodeRequestBody } from "./requestBody";

const LIMIT = 33_554_432;

const decoded = (base64: string | null) => base64 && Buffer.from(base64, "base64").toString();

test.each([
  ["nothing", "", "text/plain", null, null],
  ["a text", "grüß", "text/plain", "text/plain", "grüß"],
  ["a text declared as a form", "{}", "multipart/form-data", "application/json", "{}"],
  ["a record", { a: "ü" }, "text/plain", "application/json", '{"a":"ü"}'],
  ["a typed blob", new Blob(["x"], { type: "image/png" }), "text/plain", "image/png", "x"],
  ["part of a buffer", new Uint8Array([65, 66, 67]).subarray(1, 2), " ", null, "B"],
  ["a number", 7, "text/plain", "text/plain", null],
])("encodes %s", async (_, body, declared, contentType, text) => {
  const encoded = await encodeRequestBody(body, { "content-type": declared });
  expect([encoded.contentType, decoded(encoded.bodyBase64)]).toEqual([contentType, text]);
});

test("writes a form whose names cannot add to the part headers", async () => {
  const form = new FormData();
  form.append('na"me;\r\nX-Evil: 1', 'kept "as" is');
  form.append("picture", new Blob(["bytes"]), 'a\\".jpg');

  const { contentType, bodyBase64 } = await encodeRequestBody(form, {});

  expect(contentType).toMatch(/^multipart\/form-data; boundary=----QuilloraBoundary[0-9a-f]{32}$/);
  const boundary = contentType?.split("=")[1];
  expect(decoded(bodyBase64)?.split("\r\n")).toEqual([
    `--${boundary}`,
    'Content-Disposition: form-data; name="nameX-Evil: 1"',
    "",
    'kept "as" is',
    `--${boundary}`,
    'Content-Disposition: form-data; name="picture"; filename="a.jpg"',
    "Content-Type: application/octet-stream",
    "",
    "bytes",
    `--${boundary}--`,
    "",
  ]);
});

test("passes 32 MiB unchanged, and not a byte more", { timeout: 60_000 }, async () => {
  // jsdom's own encoder needs many seconds for this much.
  vi.spyOn(globalThis, "btoa").mockImplementation(btoa);
  const bytes = Buffer.alloc(LIMIT, "\u00ff\u0000seven", "latin1");
  const { bodyBase64 } = await encodeRequestBody(bytes, {});
  expect(bodyBase64 === bytes.toString("base64")).toBe(true);

  const form = new FormData();
  form.append("picture", new Blob([new Uint8Array(LIMIT)]));
  for (const tooLarge of [new Uint8Array(LIMIT + 1), form]) {
    await expect(encodeRequestBody(tooLarge, {})).rejects.toThrow("Request body exceeds 32 MB");
  }
});
