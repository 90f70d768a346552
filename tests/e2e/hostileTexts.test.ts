import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test } from "vitest";
import { tourOnDesktops } from "../../tools/soak/desktops";
import type { TourPlan, TourReport } from "../../tools/soak/hostileTour";

// Side by side, as on a machine that runs several: a fault in how the engine's heap is shared
// shows sooner under load, and with each program on a desktop of its own none waits for another.
const PROGRAMS = 3;
const LARGE_ANSWER_BYTES = 50 * 1024 * 1024;
/** Another seed plays other texts; the one that failed plays the same again. */
const FIRST_SEED = Number(process.env.QUILLORA_HOSTILE_SEED || 18);

/** Each program's share of texts, in events, answers and the library, at the least. */
const THOUSANDS = 3000;

const plans: TourPlan[] = Array.from({ length: PROGRAMS }, (_, index) => ({
  seed: FIRST_SEED + index,
  clicks: 30,
  textsPerScreen: 300,
  largeAnswerBytes: LARGE_ANSWER_BYTES,
}));

const outcomeOf = ({ seed, ending, heapReports, failure }: TourReport) => ({
  seed,
  ending,
  heapReports,
  failure,
});

test("three programs take thousands of hostile texts and 50 MB answers on every screen", async () => {
  const folder = mkdtempSync(join(tmpdir(), "hostile-"));
  const reports = await tourOnDesktops(folder, plans);

  const lastLines = reports.map(({ seed, lastLines }) => `seed ${seed}:\n${lastLines.join("\n")}`);
  expect(reports.map(outcomeOf), lastLines.join("\n\n")).toEqual(
    plans.map(({ seed }) => ({ seed, ending: undefined, heapReports: [], failure: undefined })),
  );
  for (const { texts, bursts, largeAnswers } of reports) {
    expect(texts).toBeGreaterThan(THOUSANDS);
    // No text is refused for a character, in an event or in the log; nothing comes back changed,
    // twice or out of order.
    for (const burst of Object.values(bursts)) {
      expect(burst).toMatchObject({ echoed: burst.sent, refused: 0, refusals: [], altered: 0 });
      expect(burst.logAnswered).toBe(burst.logWritten);
    }
    expect(largeAnswers).toEqual(
      expect.arrayContaining([
        "GET /api/auth/workos/me",
        "GET /api/documents",
        "GET /api/documents/:id",
      ]),
    );
  }
});
