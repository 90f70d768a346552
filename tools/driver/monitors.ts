import type { Rectangle } from "./geometry";
import { run } from "./run";

/**
 * Splits the screen into a left monitor and a right one that reaches past the screen's edge, so
 * that no picture of the right one can be taken. Answers the function that puts the screen back
 * as one monitor.
 */
export async function reachPastTheRightEdge(screen: Rectangle): Promise<() => Promise<void>> {
  const half = Math.floor(screen.width / 2);
  await setMonitor("left", { x: 0, y: 0, width: half, height: screen.height }, "screen");
  await setMonitor("right", { x: half, y: 0, width: screen.width, height: screen.height }, "none");
  return async () => {
    await run("xrandr", "--delmonitor", "right");
    await run("xrandr", "--delmonitor", "left");
  };
}

/** A monitor on the output "screen" takes the place of the one that covers the whole screen. */
async function setMonitor(name: string, { x, y, width, height }: Rectangle, output: string) {
  await run("xrandr", "--setmonitor", name, `${width}/1x${height}/1+${x}+${y}`, output);
}
