import { spawn } from "node:child_process";
import { once } from "node:events";
import { isOnPrivateDesktop, PRIVATE_DESKTOP } from "../driver/privateDesktop";
import { playCapture } from "./playedCapture";
import { letUserTry } from "./userSession";

async function restartOnPrivateDesktop(): Promise<void> {
  console.log("There is no display, so the demo plays a short capture on a desktop of its own.\n");
  const demo = [process.execPath, ...process.execArgv, import.meta.filename];
  const desktop = spawn(PRIVATE_DESKTOP, demo, { stdio: "inherit" });
  for (const signal of ["SIGINT", "SIGTERM"] as const) process.on(signal, () => desktop.kill());
  const [status] = await once(desktop, "exit");
  process.exitCode = status ?? 1;
}

if (isOnPrivateDesktop()) await playCapture();
else if (process.env.DISPLAY) await letUserTry();
else await restartOnPrivateDesktop();
