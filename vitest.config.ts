import { defineConfig } from "vitest/config";
import { privateDesktopPool } from "./tests/e2e/support/privateDesktopPool.ts";
import { canRunSideBySide } from "./tools/driver/privateDesktop.ts";
import { PATIENCE_MS } from "./tools/driver/waitFor.ts";

const CROWDED_E2E = "tests/e2e/hostileTexts.test.ts";

export default defineConfig({
  test: {
    projects: [
      {
        extends: "./web/vite.config.ts",
        root: "web",
        test: {
          name: "pages",
          environment: "jsdom",
          include: ["src/**/*.test.{ts,tsx}"],
          setupFiles: ["src/testing/setup.ts"],
          restoreMocks: true,
          // Whole screens render slowly in jsdom on a busy machine.
          testTimeout: 30_000,
        },
      },
      {
        test: { name: "tools", include: ["tools/**/*.test.ts"] },
      },
      {
        test: {
          name: "browser",
          include: ["tests/browser/**/*.test.ts"],
          globalSetup: "tests/browser/support/globalSetup.ts",
          testTimeout: 60_000,
        },
      },
      {
        test: {
          name: "e2e",
          include: ["tests/e2e/**/*.test.ts"],
          exclude: [CROWDED_E2E],
          pool: privateDesktopPool,
          // Each file keeps a desktop and a web view busy, so these run after the others.
          maxWorkers: canRunSideBySide() ? "60%" : 1,
          sequence: { groupOrder: 1 },
          testTimeout: 300_000,
          expect: { poll: { timeout: PATIENCE_MS } },
        },
      },
      {
        test: {
          // Several programs of its own under a heavy load, which would starve the files beside
          // it of the processor and memory that their waits count on: it runs last, alone.
          name: "e2e-crowd",
          include: [CROWDED_E2E],
          pool: privateDesktopPool,
          maxWorkers: 1,
          sequence: { groupOrder: 2 },
          testTimeout: 300_000,
          expect: { poll: { timeout: PATIENCE_MS } },
        },
      },
    ],
  },
});
