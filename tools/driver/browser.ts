import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { dataFolderOf } from "./profile";
import { run } from "./run";
import { waitFor } from "./waitFor";

const DESKTOP_ENTRY = "recording-browser.desktop";
const SIGN_IN_LINK = /href="(quillora:[^"]+)"/;

/** The profile's default browser. It only writes down the addresses that it is asked to open. */
export class Browser {
  private taken = 0;

  private constructor(private readonly historyFile: string) {}

  /** The profile must have been entered. */
  static async install(profile: string): Promise<Browser> {
    const folder = join(dataFolderOf(profile), "applications");
    const script = join(folder, "recording-browser");
    const historyFile = `${script}.history`;
    mkdirSync(folder, { recursive: true });
    writeFileSync(historyFile, "");
    writeFileSync(script, '#!/bin/sh\nprintf "%s\\n" "$1" >>"$0.history"\n', { mode: 0o755 });
    writeFileSync(
      join(folder, DESKTOP_ENTRY),
      `[Desktop Entry]\nType=Application\nName=Browser\nExec="${script}" %u\n`,
    );
    await run("gio", "mime", "x-scheme-handler/http", DESKTOP_ENTRY);
    return new Browser(historyFile);
  }

  /** The oldest address that has not been taken yet. */
  takeAddress(): URL | undefined {
    const address = readFileSync(this.historyFile, "utf8").split("\n").slice(0, -1)[this.taken];
    if (address === undefined) return undefined;
    this.taken++;
    return new URL(address);
  }

  nextAddress(): Promise<URL> {
    return waitFor("the browser to be opened", () => this.takeAddress());
  }
}

/** Loads the service's sign-in page and answers the link that leads back to the program. */
export async function readSignInLink(page: URL): Promise<string> {
  const link = SIGN_IN_LINK.exec(await (await fetch(page)).text())?.[1];
  if (!link) throw new Error(`${page} holds no sign-in link`);
  return link;
}
