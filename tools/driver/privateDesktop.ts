import { resolve } from "node:path";

/** The script that runs a command on a desktop of its own. */
export const PRIVATE_DESKTOP = resolve(import.meta.dirname, "../private-desktop");

export function isOnPrivateDesktop(): boolean {
  return process.env.PRIVATE_DESKTOP !== undefined;
}
