import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import {
  SAMPLE_BUTTON,
  SAMPLE_SCREEN,
  sampleScreenshot,
} from "../../../tools/stand-in-service/samples";
import type { CaptureEvent } from "../../../web/src/bridge/records";
import type { ScriptedShell } from "./scriptedShell";

/** Reports a click as the native side does: at once, then again with a JPEG of the screen. */
export async function emitCapturedClick(
  shell: ScriptedShell,
  page: Page,
  position = SAMPLE_BUTTON,
): Promise<CaptureEvent> {
  const click: CaptureEvent = {
    id: randomUUID(),
    kind: "CLICK",
    position,
    viewport: SAMPLE_SCREEN,
    device_pixel_ratio: 1,
    timestamp: Date.now(),
    description: "Click (Left)",
  };
  shell.emit("capture-event", click);
  const withScreenshot = { ...click, screenshot: await drawAsJpeg(page, sampleScreenshot()) };
  shell.emit("capture-event", withScreenshot);
  return withScreenshot;
}

function drawAsJpeg(page: Page, svg: string): Promise<string> {
  return page.evaluate(async (markup) => {
    const image = new Image();
    image.src = `data:image/svg+xml,${encodeURIComponent(markup)}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext("2d")?.drawImage(image, 0, 0);
    return canvas.toDataURL("image/jpeg");
  }, svg);
}
