import { spawnSync } from "node:child_process";
import { resolve } from "node:path";

/** The script that runs a command on a desktop of its own. */
export const PRIVATE_DESKTOP = resolve(import.meta.dirname, "../private-desktop");

/** Otherwise private desktops share the machine's ports, and must take turns. */
export function canRunSideBySide(): boolean {
  return spawnSync(PRIVATE_DESKTOP, ["--has-own-network"]).status === 0;
}

export function isOnPrivateDesktop(): boolean {
  return process.env.PRIVATE_DESKTOP !== undefined;
}
