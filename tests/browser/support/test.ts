import { test as baseTest, expect, inject } from "vitest";
import { type App, type AppOptions, startHarness } from "./harness";

interface Fixtures {
  harness: Awaited<ReturnType<typeof startHarness>>;
  openApp: (options?: AppOptions) => Promise<App>;
}

/** Vitest's `test` with `openApp`. Apps close with their test, which an uncaught error fails. */
export const test = baseTest.extend<Fixtures>({
  harness: [
    // biome-ignore lint/correctness/noEmptyPattern: Vitest reads a fixture's needs from this pattern.
    async ({}, use) => {
      const harness = await startHarness(inject("pagesFolder"));
      await use(harness);
      await harness.close();
    },
    { scope: "file" },
  ],

  openApp: async ({ harness }, use) => {
    const apps: App[] = [];
    await use(async (options) => {
      const app = await harness.open(options);
      apps.push(app);
      return app;
    });
    await Promise.all(apps.map((app) => app.close()));
    expect(apps.flatMap((app) => app.pageErrors)).toEqual([]);
  },
});
