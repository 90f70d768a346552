import { expect } from "vitest";
import type { Point } from "../../../tools/driver/geometry";
import type { Step } from "../../../tools/stand-in-service/library";
import type { StandInService } from "../../../tools/stand-in-service/server";

export const UPLOAD = "POST /api/files/screenshots/upload";
export const DESCRIBE = "POST /api/steps/preview-ai-description";

/** Far apart, and clear of the bar. */
export const SPOTS = [
  { x: 240, y: 270 },
  { x: 1500, y: 400 },
  { x: 700, y: 810 },
] as const;

/** What the stand-in makes up for a click whose screenshot it was asked to describe. */
export const describedTitle = ({ x, y }: Point) => `Click at ${x}, ${y}`;

export function stepsOfOnlyGuide(service: StandInService): Step[] {
  expect(service.library.guides).toHaveLength(1);
  return service.library.guides[0]?.steps ?? [];
}

export function screenshotFileOf(service: StandInService, { order, screenshotOriginal }: Step) {
  const upload = service.library.screenshots.find(({ keys }) =>
    keys.some((key) => key === screenshotOriginal),
  );
  if (!upload) throw new Error(`Step ${order} has no screenshot`);
  return upload.file;
}
