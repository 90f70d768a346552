import type { Page } from "playwright-core";
import { expect } from "vitest";
import { test } from "./support/test";

const WAIT = { timeout: 20_000 };

/** The texts that are cut short, and the parts that reach beyond the window. */
function misfits(bar: Page) {
  return bar.locator(".bar-pill, .bar-label, .bar-steps, button").evaluateAll((elements) =>
    elements
      .filter((element) => {
        const { left, top, right, bottom } = element.getBoundingClientRect();
        const outside = left < 0 || top < 0 || right > innerWidth || bottom > innerHeight;
        return outside || element.scrollWidth > element.clientWidth;
      })
      .map((element) => element.className),
  );
}

test.for(["en-US", "de-DE"])("the bar fits its window in %s", async (language, { openApp }) => {
  const { shell, openFloatingBar } = await openApp({ language, signedIn: false });
  await shell.invoke("start_recording", {});
  const bar = await openFloatingBar();

  for (const count of [64, 65, 75]) {
    await expect
      .poll(() => {
        shell.emit("capture-step-count", { count, limited: count });
        return bar.locator(".bar-steps").textContent();
      }, WAIT)
      .toMatch(new RegExp(`^${count} `));
    expect(await misfits(bar)).toEqual([]);
  }
});

test("the bar loads neither the service client nor the main page's styles", async ({ openApp }) => {
  const { openFloatingBar } = await openApp({ signedIn: false });
  const bar = await openFloatingBar();
  const loaded = await bar.evaluate(async () => {
    const files = performance.getEntriesByType("resource").map(({ name }) => fetch(name));
    return (await Promise.all(files.map(async (file) => (await file).text()))).join("");
  });

  expect(loaded).toContain("[float] FloatingCaptureBar mounted");
  for (const mark of ["AxiosError", "/voice-sessions", "--tw-", "data-radix"]) {
    expect(loaded.includes(mark), mark).toBe(false);
  }
});
