import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page, ViewportSize } from "playwright-core";
import { type StandInService, startStandInService } from "../../../tools/stand-in-service/server";
import type { CommandHandlers } from "../../../web/src/testing/fakeShell";
import { servePages } from "./builtPages";
import { emitCapturedClick } from "./capturedClick";
import { launchChromium } from "./chromium";
import { ScriptedShell } from "./scriptedShell";

export interface AppOptions {
  /** True unless given. */
  signedIn?: boolean;
  /** What the native side reports: "linux" unless given, which has no onboarding. */
  platform?: string;
  /** The system's language: "en-US" unless given. */
  language?: string;
  /** The main window's: 900 x 720 unless given. */
  size?: ViewportSize;
  commands?: CommandHandlers;
  localStorage?: Record<string, string>;
  /** Runs before the page loads: the place to seed guides, set faults or change permissions. */
  prepare?: (service: StandInService, shell: ScriptedShell) => void;
}

export type App = Awaited<ReturnType<typeof openApp>>;

const MAIN_WINDOW = { width: 900, height: 720 };
const FLOATING_BAR = { width: 380, height: 72 };
const ACTION_TIMEOUT_MS = 20_000;

/** Starts Chromium, once for any number of apps that show the built `pages`. */
export async function startHarness(pages: string) {
  const browser = await launchChromium();
  const folder = await mkdtemp(join(tmpdir(), "quillora-browser-"));
  return {
    open: async (options: AppOptions = {}) =>
      openApp(browser, pages, await mkdtemp(join(folder, "service-")), options),
    close: () => browser.close().finally(() => rm(folder, { recursive: true, force: true })),
  };
}

/** The main page with a service, a shell and local storage of its own, all on free ports. */
async function openApp(browser: Browser, pages: string, folder: string, options: AppOptions) {
  const { signedIn = true, platform = "linux", language = "en-US", size = MAIN_WINDOW } = options;
  const service = await startStandInService({ port: 0, folder });
  const site = await servePages(pages, service.origin);

  const shell = new ScriptedShell(service, platform).answer(options.commands ?? {});
  if (signedIn) shell.signIn();
  options.prepare?.(service, shell);

  const stored = Object.entries(options.localStorage ?? {});
  const localStorage = stored.map(([name, value]) => ({ name, value }));
  const context = await browser.newContext({
    locale: language,
    storageState: { cookies: [], origins: [{ origin: site.origin, localStorage }] },
  });
  context.setDefaultTimeout(ACTION_TIMEOUT_MS);

  const pageErrors: Error[] = [];
  async function openWindow(file: string, windowSize: ViewportSize): Promise<Page> {
    const page = await context.newPage();
    page.on("pageerror", (error) => pageErrors.push(error));
    await page.setViewportSize(windowSize);
    await shell.attachTo(page);
    await page.goto(`${site.origin}/${file}`);
    return page;
  }

  const page = await openWindow("index.html", size);
  return {
    page,
    service,
    shell,
    /** Exceptions and rejections that no page code caught. */
    pageErrors,
    openFloatingBar: () => openWindow("floating.html", FLOATING_BAR),
    captureClick: (position?: { x: number; y: number }) => emitCapturedClick(shell, page, position),
    async close() {
      await context.close();
      site.close();
      await service.close();
    },
  };
}
