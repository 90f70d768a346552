import { randomUUID } from "node:crypto";
import { readFile } from "node:fs/promises";
import type { Library, Screenshot } from "../library";
import { badRequest, fileReply, success } from "../reply";
import type { Routes } from "../request";
import { file, filledText, listOf, numberText, optional, record } from "../shape";

const upload = record({
  screenshot: file,
  workspaceId: filledText,
  clickX: optional(numberText),
  clickY: optional(numberText),
  viewportWidth: optional(numberText),
  viewportHeight: optional(numberText),
});
const deletion = record({ keys: listOf(filledText, { atLeast: 1 }) });

const JPEG_START = Buffer.from([0xff, 0xd8, 0xff]);

export function screenshotPath(key: string): string {
  return `/files/${key}`;
}

export function screenshotRoutes(library: Library) {
  return {
    "POST /api/files/screenshots/upload": async (request) => {
      const form = await request.form(upload);
      const workspaceId = library.workspace(form.workspaceId).id;
      const click = readClick(form);
      const bytes = Buffer.from(await form.screenshot.arrayBuffer());
      if (bytes.indexOf(JPEG_START) !== 0) throw badRequest("form.screenshot must be a JPEG");

      const id = randomUUID();
      const keys = {
        original: `${id}-original.jpg`,
        edited: `${id}-edited.jpg`,
        geminiDerivative: `${id}-derivative.jpg`,
      };
      library.addScreenshot({ keys: Object.values(keys), workspaceId, click }, bytes);
      return success({
        ...keys,
        originalUrl: request.url.origin + screenshotPath(keys.original),
        editedUrl: request.url.origin + screenshotPath(keys.edited),
        clickInCropX: click?.x,
        clickInCropY: click?.y,
        cropWidth: click?.viewportWidth,
        cropHeight: click?.viewportHeight,
      });
    },

    "POST /api/files/screenshots/delete-orphaned": (request) => {
      library.deleteOrphanedScreenshots(request.json(deletion).keys);
      return success();
    },

    "GET /files/:key": async (_, key) =>
      fileReply("image/jpeg", await readFile(library.screenshot(key).file)),
  } satisfies Routes;
}

function readClick(form: ReturnType<typeof upload>): Screenshot["click"] {
  const click = {
    x: Number(form.clickX),
    y: Number(form.clickY),
    viewportWidth: Number(form.viewportWidth),
    viewportHeight: Number(form.viewportHeight),
  };
  const numbers = Object.values(click);
  if (numbers.every(Number.isNaN)) return undefined;
  if (numbers.some(Number.isNaN)) throw badRequest("form must hold all four click fields or none");
  return click;
}
