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

export async function inspectPicture(file: string, { x, y }: Point) {
  const channels = ["r", "g", "b"].map((channel) => `%[fx:round(255*p{${x},${y}}.${channel})]`);
  const format = `{"width":%w,"height":%h,"colour":[${channels.join()}]}`;
  const report = await run("identify", "-format", format, file);
  return JSON.parse(report) as { width: number; height: number; colour: Colour };
}
