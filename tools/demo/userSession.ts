import { spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { readSignInLink } from "../driver/browser";
import { BUILD_FOLDER } from "../driver/program";
import { type Stage, withStage } from "../driver/stage";

const SIGN_IN_PATH = "/auth/desktop";
const BROWSER_CHECK_MS = 200;
const INTERRUPTIONS = ["SIGINT", "SIGTERM", "SIGHUP"];

/** Opens the program on the user's own desktop, until they quit it or interrupt the demo. */
export async function letUserTry(): Promise<void> {
  const usersEnvironment = { ...process.env };
  await withStage(join(BUILD_FOLDER, "demo/own"), async (stage) => {
    console.log(`Quillora Desktop is opening, with a stand-in for its service.

  1. Choose "Log in with browser". The demo follows the sign-in link for you.
  2. Choose "Start Capture", and click around in other programs.
  3. Press the tick on the floating bar to get your guide.

The guides are kept in ${stage.serviceFolder}, and the log is ${stage.program.logFile}.
To stop, choose "Quit" in the tray's menu or press Ctrl+C here.`);

    const relay = setInterval(() => relayAddress(stage, usersEnvironment), BROWSER_CHECK_MS);
    const interruptions = INTERRUPTIONS.map((signal) => once(process, signal).then(() => signal));
    const ending = await Promise.race([stage.program.launch(), ...interruptions]);
    clearInterval(relay);
    if (ending !== 0 && !INTERRUPTIONS.includes(String(ending))) {
      throw new Error(`The program ended with ${ending}:\n${stage.program.log()}`);
    }
  });
}

/**
 * The program registers its links only in the demo's profile, where the user's own browser would
 * not find it. So the demo follows the sign-in link itself, and passes every other address on.
 */
async function relayAddress({ browser, program }: Stage, usersEnvironment: NodeJS.ProcessEnv) {
  const address = browser.takeAddress();
  if (!address) return;
  if (address.pathname === SIGN_IN_PATH) {
    await program.followLink(await readSignInLink(address));
    return;
  }
  console.log(`Opening ${address}`);
  const options = { env: usersEnvironment, stdio: "ignore", detached: true } as const;
  spawn("xdg-open", [address.href], options).unref();
}
