import type { Locator } from "playwright-core";
import { expect } from "vitest";
import { SAMPLE_BUTTON, SAMPLE_SCREEN } from "../../tools/stand-in-service/samples";
import { test } from "./support/test";

const PATIENCE = { timeout: 20_000 };

/** How many pixels the marker's centre lies from the click, in a picture drawn whole and centred. */
async function markerError(picture: Locator, marker: Locator): Promise<number> {
  const [frame, ring] = await Promise.all([picture.boundingBox(), marker.boundingBox()]);
  if (!frame || !ring) return Number.POSITIVE_INFINITY;
  const scale = Math.min(frame.width / SAMPLE_SCREEN.width, frame.height / SAMPLE_SCREEN.height);
  const x = frame.x + frame.width / 2 + (SAMPLE_BUTTON.x - SAMPLE_SCREEN.width / 2) * scale;
  const y = frame.y + frame.height / 2 + (SAMPLE_BUTTON.y - SAMPLE_SCREEN.height / 2) * scale;
  return Math.hypot(ring.x + ring.width / 2 - x, ring.y + ring.height / 2 - y);
}

test("the marker is on the clicked spot in the card, the lightbox and the viewer", async ({
  openApp,
}) => {
  const { page, shell, captureClick } = await openApp();
  async function expectOnTheSpotInAnyWindow(picture: Locator, marker: Locator) {
    for (const size of [
      { width: 640, height: 480 },
      { width: 700, height: 900 },
      { width: 1600, height: 500 },
    ]) {
      await picture.page().setViewportSize(size);
      await expect.poll(() => markerError(picture, marker), PATIENCE).toBeLessThan(1);
    }
  }

  await page.getByRole("button", { name: "Start Capture" }).click();
  await page.getByText("No steps yet").waitFor();
  await captureClick();
  const uploaded = page.locator('img[alt="Step screenshot"][src^="http"]');
  await expectOnTheSpotInAnyWindow(uploaded, page.getByLabel("Click location"));

  await uploaded.click();
  const lightbox = page.getByRole("dialog");
  await expectOnTheSpotInAnyWindow(
    lightbox.getByAltText("Expanded view"),
    lightbox.getByLabel("Click location"),
  );

  await lightbox.getByRole("button", { name: "New tab" }).click();
  await expect.poll(() => shell.argsOf("open_html_viewer"), PATIENCE).toHaveLength(1);
  const [{ html }] = shell.argsOf("open_html_viewer") as [{ html: string }];
  await page.setContent(html);
  await expectOnTheSpotInAnyWindow(page.getByRole("img"), page.locator(".dot"));
});
