import type { Point, Rectangle } from "./geometry";
import { run } from "./run";

/** Red, green and blue from 0 to 255. */
export type Colour = [number, number, number];

const WHOLE_SCREEN = ["-silent", "-window", "root"];

const cropOption = ({ x, y, width, height }: Rectangle) => [
  "-crop",
  `${width}x${height}+${x}+${y}`,
  "+repage",
];

/** Saves the screen, or an area of it, in the format that the file's ending names. */
export async function saveScreenshot(file: string, area?: Rectangle): Promise<void> {
  await run("import", ...WHOLE_SCREEN, ...(area ? cropOption(area) : []), file);
}

/** Equal for equal pixels. */
export function fingerprintOfScreen(area: Rectangle): Promise<string> {
  return run("import", ...WHOLE_SCREEN, ...cropOption(area), "-format", "%#", "info:");
}

export async function colourOnScreen(point: Point): Promise<Colour> {
  const pixel = cropOption({ ...point, width: 1, height: 1 });
  const format = colourFormat({ x: 0, y: 0 });
  return JSON.parse(await run("import", ...WHOLE_SCREEN, ...pixel, "-format", format, "info:"));
}

/** Its size, and its colour at one point. */
export async function inspectPicture(file: string, point: Point) {
  const format = `{"width":%w,"height":%h,"colour":${colourFormat(point)}}`;
  const report = await run("identify", "-format", format, file);
  return JSON.parse(report) as { width: number; height: number; colour: Colour };
}

function colourFormat({ x, y }: Point): string {
  return `[${["r", "g", "b"].map((channel) => `%[fx:round(255*p{${x},${y}}.${channel})]`).join()}]`;
}
