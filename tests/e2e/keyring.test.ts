import { execFileSync } from "node:child_process";
import { expect, onTestFinished } from "vitest";
import { test } from "./support/fixtures";

const SIGN_IN_SCREEN = "Sign in to continue";

function askSessionBus(destination: string, path: string, method: string, ...args: string[]) {
  const call = ["call", "--session", "--dest", destination, "--object-path", path];
  return execFileSync("gdbus", [...call, "--method", method, ...args], { encoding: "utf8" });
}

/** The desktop's own keyring daemon, which owns the Secret Service's name. */
function secretServiceProcess(): number {
  const owner = askSessionBus(
    "org.freedesktop.DBus",
    "/",
    "org.freedesktop.DBus.GetConnectionUnixProcessID",
    "org.freedesktop.secrets",
  );
  return Number(/\d+/.exec(owner)?.[0]);
}

test("a keyring that takes calls and never answers leaves the window answering", async ({
  program,
  mainWindow,
}) => {
  // Stopped, it keeps its name on the bus, and every call to it waits.
  const keyring = secretServiceProcess();
  process.kill(keyring, "SIGSTOP");
  onTestFinished(() => void process.kill(keyring, "SIGCONT"));
  program.launch();
  await mainWindow.click("Log in with browser");
  await mainWindow.waitForText("Cancel");

  // The sign-in screen asks for the state every two seconds, and each answer needs the keyring.
  // The window's texts are read through the program's main thread.
  const slowest = { ms: 0 };
  const until = Date.now() + 12_000;
  while (Date.now() < until) {
    const began = Date.now();
    await mainWindow.waitForText("Cancel");
    slowest.ms = Math.max(slowest.ms, Date.now() - began);
  }
  expect(program.timesLogged("[auth] get_auth_state")).toBeGreaterThan(0);
  expect(slowest.ms).toBeLessThan(1500);
});

test("with the keyring locked, the log names it as the reason that nobody is signed in", async ({
  program,
  user,
  mainWindow,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await firstRun;

  askSessionBus(
    "org.freedesktop.secrets",
    "/org/freedesktop/secrets",
    "org.freedesktop.Secret.Service.Lock",
    '["/org/freedesktop/secrets/aliases/default"]',
  );
  program.launch();

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.waitForLog(
    "[auth] get_auth_state load failed: token file decrypt failed: the keyring is locked",
  );
});
