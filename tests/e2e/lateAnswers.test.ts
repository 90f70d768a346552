import { readFileSync } from "node:fs";
import { expect } from "vitest";
import type { Ending, Program } from "../../tools/driver/program";
import { waitFor } from "../../tools/driver/waitFor";
import { HEAP_REPORT, test } from "./support/fixtures";

// WebKit lets go of the script context that it hands messages in once the pages have been quiet
// for ten seconds. An answer that the service holds for longer must still reach the page safely.
const SERVICE_DELAY_MS = 13_000;
const GUIDE_ROUTE = "GET /api/documents/:id";

// Both allocators check their heaps: glibc's for ours, WebKit's own for the engine's.
const CHECKED_HEAPS = { MALLOC_CHECK_: "3", MALLOC_PERTURB_: "165" };

const HOSTILE_TITLE =
  'Line one\nline two <img src=x onerror="alert(1)"> \u202e\u0007 $\u007bx} \\" \' `` \ud83d\ude00';
const MANY_STEPS = Array.from({ length: 60 }, (_, index) =>
  `Step ${index + 1} ${"\u00e4\ufffd\u2028\\".repeat(20)}`.slice(0, 100),
);

test("a guide answered long after it was asked for opens, and nothing is harmed", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  service.seedGuide({ title: HOSTILE_TITLE, steps: ["Press Pay", ...MANY_STEPS] });
  const running = watch(program, program.launch(CHECKED_HEAPS));
  await user.signIn();

  const release = service.faults.stall(GUIDE_ROUTE);
  await openFoundGuide(mainWindow);
  await waitFor("the guide to be asked for", () => service.requestsTo(GUIDE_ROUTE).length > 0);
  await serviceDelay();
  release();

  await user.waitForGuide();
  await mainWindow.waitForText("Press Pay");
  running.expectHealthy();
});

test("an answer for a page that has gone is dropped, and the page that follows works", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  service.seedGuide({ title: "Pay an invoice", steps: ["Press Pay"] });
  const running = watch(program, program.launch(CHECKED_HEAPS));
  await user.signIn();

  const release = service.faults.stall(GUIDE_ROUTE, { times: 1 });
  await openFoundGuide(mainWindow);
  await waitFor("the guide to be asked for", () => service.requestsTo(GUIDE_ROUTE).length > 0);
  const pages = webProcessesOf(program);
  for (const id of pages) process.kill(id, "SIGKILL");
  await waitFor("the pages to come back", () => {
    const now = webProcessesOf(program);
    return now.length > 0 && now.every((id) => !pages.includes(id));
  });
  await mainWindow.waitForText("Start Capture");
  await serviceDelay();
  release();

  await openFoundGuide(mainWindow);
  await user.waitForGuide();
  await mainWindow.waitForText("Press Pay");
  running.expectHealthy();
});

async function openFoundGuide(mainWindow: {
  click(name: string): Promise<void>;
  fill(name: string, text: string): Promise<void>;
  waitForText(text: RegExp | string): Promise<void>;
}): Promise<void> {
  await mainWindow.click("Smart Search");
  await mainWindow.fill("What would you like to do?", "Pay");
  await mainWindow.click("Find");
  await mainWindow.waitForText(/^1 result/);
  await mainWindow.click("Open guide");
}

/** The service's own slowness, which is what this test is about: no condition to wait for. */
function serviceDelay(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, SERVICE_DELAY_MS));
}

function webProcessesOf(program: Program): number[] {
  return program.processIds().filter((id) => {
    try {
      return readFileSync(`/proc/${id}/comm`, "utf8").startsWith("WebKitWebProces");
    } catch {
      return false;
    }
  });
}

function watch(program: Program, launched: Ending) {
  let ending: number | string | undefined;
  void launched.then((status) => {
    ending = status;
  });
  return {
    expectHealthy() {
      expect(ending, "the program ended").toBeUndefined();
      expect(program.log()).not.toMatch(HEAP_REPORT);
    },
  };
}
