import type { Point } from "./geometry";
import { run } from "./run";

const LEFT_BUTTON = 1;
const RIGHT_BUTTON = 3;
/** A brisk person's ten clicks a second. */
const SECONDS_BETWEEN_CLICKS = 0.1;

/** Clicks each point in turn with the real pointer. */
export async function clickAt(...points: Point[]): Promise<void> {
  const script = points.flatMap(({ x, y }, index) => [
    ...(index > 0 ? ["sleep", SECONDS_BETWEEN_CLICKS] : []),
    ...["mousemove", x, y, "click", "--delay", 0, LEFT_BUTTON],
  ]);
  await run("xdotool", ...script);
}

export async function rightClickAt({ x, y }: Point): Promise<void> {
  await run("xdotool", "mousemove", x, y, "click", "--delay", 0, RIGHT_BUTTON);
}

export async function typeText(text: string): Promise<void> {
  await run("xdotool", "type", "--", text);
}

/** Takes X11 key names, such as "Return" or "ctrl+shift+l". */
export async function pressKeys(keys: string): Promise<void> {
  await run("xdotool", "key", keys);
}
