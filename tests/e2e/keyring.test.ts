import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, onTestFinished } from "vitest";
import { typeText } from "../../tools/driver/input";
import { dataFolderOf } from "../../tools/driver/profile";
import { test } from "./support/fixtures";
import { SilentKeyring, SilentPrompter } from "./support/silentKeyring";

const SIGN_IN_SCREEN = "Sign in to continue";
const EXCHANGE = "POST /api/auth/desktop/exchange";

function askSessionBus(destination: string, path: string, method: string, ...args: string[]) {
  const call = ["call", "--session", "--dest", destination, "--object-path", path];
  return execFileSync("gdbus", [...call, "--method", method, ...args], { encoding: "utf8" });
}

function lockKeyring(): void {
  askSessionBus(
    "org.freedesktop.secrets",
    "/org/freedesktop/secrets",
    "org.freedesktop.Secret.Service.Lock",
    '["/org/freedesktop/secrets/aliases/default"]',
  );
}

/** As after a reset of the keyring: it answers, but no longer holds the key of the token file. */
function forgetDataProtectionKey(): void {
  const found = askSessionBus(
    "org.freedesktop.secrets",
    "/org/freedesktop/secrets",
    "org.freedesktop.Secret.Service.SearchItems",
    "{'service': 'com.quillora.desktop', 'account': 'data-protection-key'}",
  );
  const items = new Set(found.match(/\/org\/freedesktop\/secrets\/collection\/[\w/]+/g));
  expect(items.size, "keys in the keyring").toBeGreaterThan(0);
  for (const item of items) {
    askSessionBus("org.freedesktop.secrets", item, "org.freedesktop.Secret.Item.Delete");
  }
}

// First, while the keyring is open: the tests below leave it locked.
test("a keyring that has lost the token file's key holds nobody's session, and a link signs in", async ({
  program,
  service,
  user,
  mainWindow,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await firstRun;

  forgetDataProtectionKey();
  program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);

  await mainWindow.waitForText("Start Capture");
  expect(program.log()).not.toMatch("[auth] sign-in link ignored");
});

test("a keyring that takes calls and never answers leaves the window answering", async ({
  program,
  scratch,
  mainWindow,
}) => {
  const keyring = await SilentKeyring.start(scratch);
  onTestFinished(() => keyring.stop());
  program.launch(await keyring.environment());
  await mainWindow.click("Log in with browser");

  // The sign-in screen asks for the state every two seconds, and each answer needs the keyring.
  // What is typed reaches the page through the program's main thread.
  await mainWindow.click("Developer settings");
  await mainWindow.click("Developer: Paste access token");
  let typed = "";
  let slowest = 0;
  const until = Date.now() + 12_000;
  while (Date.now() < until) {
    const began = Date.now();
    typed += "x";
    await typeText("x");
    await mainWindow.waitForText(typed);
    slowest = Math.max(slowest, Date.now() - began);
  }
  expect(slowest).toBeLessThan(1500);
});

test("a link nobody asked for does not replace a session that a silent keyring hides", async ({
  program,
  service,
  scratch,
  home,
  user,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await firstRun;
  const tokenFile = join(dataFolderOf(home), "com.quillora.desktop/tokens.dat");
  const stored = readFileSync(tokenFile);

  const keyring = await SilentKeyring.start(scratch);
  onTestFinished(() => keyring.stop());
  const link = `quillora://auth/callback?code=${service.issueSignInCode()}`;
  program.launch(await keyring.environment(), link);

  await program.waitForLog("[auth] sign-in link ignored");
  expect(service.requestsTo(EXCHANGE)).toHaveLength(1);
  expect(readFileSync(tokenFile)).toEqual(stored);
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

  lockKeyring();
  program.launch();

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.waitForLog(
    "[auth] get_auth_state load failed: token file decrypt failed: the keyring is locked",
  );
});

test("a refresh answers while its tokens wait for the keyring's unlock prompt", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  const prompter = await SilentPrompter.start();
  onTestFinished(() => prompter.stop());
  lockKeyring();
  service.expireAccessTokens();

  const began = Date.now();
  await mainWindow.click("Documents");
  await mainWindow.waitForText("No documents yet");
  expect(Date.now() - began).toBeLessThan(10_000);
});

test("behind a locked keyring, an empty token file is nobody's session, and a link signs in", async ({
  program,
  service,
  home,
  user,
  mainWindow,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await firstRun;
  writeFileSync(join(dataFolderOf(home), "com.quillora.desktop/tokens.dat"), "");

  lockKeyring();
  program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);

  await mainWindow.waitForText("Start Capture");
  expect(service.requestsTo(EXCHANGE)).toHaveLength(2);
  expect(program.log()).not.toMatch("[auth] sign-in link ignored");
});
