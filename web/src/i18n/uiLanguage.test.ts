import { afterEach, expect, test, vi } from "vitest";

const KEY = "quillora_ui_language";

/** Loads the modules afresh, as a page does on a system with that language. */
async function loadPage(systemLanguage: string | undefined) {
  vi.spyOn(navigator, "language", "get").mockReturnValue(systemLanguage as string);
  vi.spyOn(window, "addEventListener");
  vi.resetModules();
  const { i18n, t } = await import("./i18n");
  const uiLanguage = await import("./uiLanguage");
  await i18n.changeLanguage(uiLanguage.resolveUiLanguage("auto"));
  return { i18n, t, ...uiLanguage };
}

afterEach(() => {
  for (const [name, listener] of vi.mocked(window.addEventListener).mock.calls) {
    window.removeEventListener(name, listener);
  }
});

test.each([
  ["de-AT", null, "de"],
  ["DE", null, "de"],
  ["den", null, "en"],
  ["fr-FR", null, "en"],
  [undefined, null, "en"],
  ["de", '{"mode":"en"}', "en"],
  ["en-US", '{"mode":"auto","resolved":"de","updatedAt":1}', "de"],
  ["de", '{"mode":"fr","resolved":"fr"}', "de"],
  ["de", "{not json", "de"],
  ["de", '"en"', "de"],
])("the system language %s with the record %s gives %s", async (system, record, expected) => {
  if (record) localStorage.setItem(KEY, record);
  const page = await loadPage(system);

  expect((await page.initUiLanguage()).language).toBe(expected);
});

test("a choice is stored and changes the texts", async () => {
  const page = await loadPage("en-US");

  await page.setUiLanguageMode("de");

  expect(page.t("extension:start.stepCount", { count: 1 })).toBe("1 Schritt");
  expect(page.t("extension:start.stepCount", { count: 2 })).toBe("2 Schritte");
  expect(document.documentElement.lang).toBe("de");
  expect(JSON.parse(localStorage.getItem(KEY) ?? "")).toEqual({
    mode: "de",
    resolved: "de",
    updatedAt: expect.any(Number),
  });
});

test("a choice that cannot be stored holds against the older record", async () => {
  localStorage.setItem(KEY, '{"mode":"en","resolved":"en","updatedAt":1}');
  const page = await loadPage("en-US");
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
    throw new Error("full");
  });

  await page.setUiLanguageMode("de");

  expect((await page.initUiLanguage()).language).toBe("de");
});

test("a page follows the other page's choice, and nothing else in the storage", async () => {
  const page = await loadPage("en-US");
  await page.initUiLanguage();
  const otherPageWrites = (key: string, newValue: string | null) =>
    window.dispatchEvent(new StorageEvent("storage", { key, newValue }));

  otherPageWrites(KEY, '{"mode":"de","resolved":"de"}');
  otherPageWrites("another-key", '{"mode":"en","resolved":"en"}');
  otherPageWrites(KEY, "{not json");
  otherPageWrites(KEY, null);

  expect(page.i18n.language).toBe("de");
});
