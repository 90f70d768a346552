import { expect, test } from "vitest";
import { getWebBase, pathSegment, resolveAssetUrl } from "./addresses";
import { splitApiUrl } from "./apiPath";

const BASE = "https://service.test/api";

test.each([
  [BASE, "/", null],
  [`${BASE}?x=1`, "/", "x=1"],
  [` ${BASE}/documents?search=a b?c `, "/documents", "search=a b?c"],
  ["documents?", "/documents", ""],
  ["/a/.../..b/100%", "/a/.../..b/100%", null],
])("%j is below the base", (url, path, query) => {
  expect(splitApiUrl(url, `${BASE}/`)).toEqual({ path, query });
});

test.each([
  "https://other.test/api/documents",
  `${BASE}-admin/documents`,
  `${BASE}//other.test`,
  "//other.test/api",
  "/a\\b",
  "/a#b",
  "/a\u007fb",
  "/a/../b",
  "/%2E%2e/b%",
  "/a%2f..%2fb",
  "/%25252e%25252e/b",
  "/a?next=https://other.test",
  "/a?x=1\r\nHost: other.test",
])("%j is refused", (url) => {
  expect(() => splitApiUrl(url, BASE)).toThrow("API path must be relative");
});

test.each(["a/b", "../admin", "..", ".", "x?y=1", "x#y", "a\\b", "%2e%2e", "\ud800"])(
  "the id %j stays one segment when the URL is parsed",
  (id) => {
    const { pathname } = new URL(`${BASE}/documents/${pathSegment(id)}/view`);
    expect(pathname).toMatch(/^\/api\/documents\/[^/]+\/view$/);
  },
);

test.each([
  ["/media/a.png", `${getWebBase()}/media/a.png`],
  ["javascript:alert(1)", `${getWebBase()}/javascript:alert(1)`],
  ["https://cdn.test/a.png", "https://cdn.test/a.png"],
  ["data:image/png;base64,AA==", "data:image/png;base64,AA=="],
  ["", null],
])("the asset %j is found at %j", (value, url) => {
  expect(resolveAssetUrl(value)).toBe(url);
});
