import { mkdirSync } from "node:fs";
import { join } from "node:path";

/** From here on, whatever this process starts keeps its settings and its data in `folder`. */
export function enterProfile(folder: string): void {
  const places = {
    XDG_CONFIG_HOME: join(folder, ".config"),
    XDG_CACHE_HOME: join(folder, ".cache"),
    XDG_DATA_HOME: dataFolderOf(folder),
  };
  for (const place of Object.values(places)) mkdirSync(place, { recursive: true });
  Object.assign(process.env, places);
  delete process.env.LOCALAPPDATA;
}

export function dataFolderOf(profile: string): string {
  return join(profile, ".local/share");
}
