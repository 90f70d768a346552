import { execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import {
  chmodSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { join } from "node:path";
import { expect, onTestFinished } from "vitest";
import { readSignInLink } from "../../tools/driver/browser";
import { dataFolderOf } from "../../tools/driver/profile";
import type { Ending } from "../../tools/driver/program";
import type { StandInService } from "../../tools/stand-in-service/server";
import { type Fixtures, test } from "./support/fixtures";
import { BusWithoutKeyring, SilentKeyring } from "./support/silentKeyring";

const EXCHANGE = "POST /api/auth/desktop/exchange";
const REFRESH = "POST /api/auth/refresh";
const SIGN_IN_SCREEN = "Sign in to continue";
const START_SCREEN = "Start Capture";

const IGNORED_LINK = "[auth] sign-in link ignored";

const tokenFileOf = (home: string) => join(dataFolderOf(home), "com.quillora.desktop/tokens.dat");

test("the browser's link signs in once, and the session survives a restart", async ({
  program,
  service,
  browser,
  mainWindow,
  tray,
}) => {
  const ending = program.launch();
  await mainWindow.click("Log in with browser");
  const page = await browser.nextAddress();
  expect(page.href).toBe(`${service.origin}/auth/desktop`);

  expect(await program.followLink(await readSignInLink(page))).toBe(0);
  await mainWindow.waitForText(START_SCREEN);
  await tray.choose("Quit");
  await ending;
  program.launch();

  await mainWindow.waitForText(/Robin's workspace/);
  expect(service.requestsTo(EXCHANGE)).toHaveLength(1);
});

test("a link starts the program and signs in", async ({ program, service, mainWindow, tray }) => {
  const firstRun = program.launch();
  await program.waitForLog("[auth] register_all ok (quillora://)");
  await tray.choose("Quit");
  await firstRun;

  program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);

  await mainWindow.waitForText(START_SCREEN);
  expect(service.requestsTo(EXCHANGE)).toHaveLength(1);
});

test("a link that nobody asked for changes neither the account nor the token file", async ({
  program,
  service,
  home,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  const stored = readFileSync(tokenFileOf(home));

  await program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);

  await program.waitForLog(IGNORED_LINK);
  expect(service.requestsTo(EXCHANGE)).toHaveLength(1);
  expect(readFileSync(tokenFileOf(home))).toEqual(stored);
  await mainWindow.waitForText(START_SCREEN);
});

test("a gateway's error page becomes a sentence on the sign-in screen", async ({
  program,
  service,
  browser,
  mainWindow,
}) => {
  program.launch();
  await mainWindow.click("Log in with browser");
  const link = await readSignInLink(await browser.nextAddress());
  const page = "<html><body><h1>502 Bad Gateway</h1><hr><center>gateway</center></body></html>";
  service.faults.answer(EXCHANGE, { status: 502, contentType: "text/html", body: page });

  await program.followLink(link);

  await mainWindow.waitForText("The service answered with status 502");
  await mainWindow.waitForText(SIGN_IN_SCREEN);
});

test("no code and no token is left in the log or in a file", async ({
  program,
  service,
  home,
  browser: _,
  mainWindow,
  tray,
}) => {
  const ending = program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  const codes = [service.issueSignInCode(), service.issueSignInCode()];
  // Each spelling of the link signs in a program that nobody is signed in to.
  for (const [index, callback] of [
    "QUILLORA://auth/callback",
    "quillora:auth/callback",
  ].entries()) {
    if (index > 0) {
      await mainWindow.click("Settings");
      await mainWindow.click("Sign out");
      await mainWindow.waitForText(SIGN_IN_SCREEN);
    }
    await program.launch({}, `${callback}?code=${codes[index]}`);
    await mainWindow.waitForText(START_SCREEN);
  }
  const unasked = service.issueSignInCode();
  await program.launch({}, `quillora://auth/callback?code=${unasked}`);
  await program.waitForLog(IGNORED_LINK);
  service.expireAccessTokens();
  await mainWindow.click("Documents");
  await mainWindow.waitForText("No documents yet");
  await tray.choose("Quit");
  await ending;
  await expect.poll(() => program.processIds()).toEqual([]);

  expect(service.requestsTo(EXCHANGE).map((request) => request.json().code)).toEqual(codes);
  const secrets = [unasked, ...secretsSeenBy(service)];
  expect(service.requestsTo(REFRESH)).toHaveLength(1);
  expect(statSync(tokenFileOf(home)).mode & 0o777).toBe(0o600);
  const leaks = [program.logFile, ...filesIn(home)].filter((file) => holdsAny(file, secrets));
  expect(leaks).toEqual([]);
});

test("signing out ends the browser's session and removes the tokens", async ({
  program,
  service,
  home,
  browser,
  user,
  mainWindow,
}) => {
  program.launch();
  await user.signIn();
  expect(existsSync(tokenFileOf(home))).toBe(true);

  await mainWindow.click("Settings");
  await mainWindow.click("Sign out");

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  expect(existsSync(tokenFileOf(home))).toBe(false);
  const logoutPage = await browser.nextAddress();
  expect(logoutPage.href).toMatch(`${service.origin}/user_management/sessions/logout?session_id=`);
  expect(await (await fetch(logoutPage)).text()).toMatch("You are signed out");
});

const SIGN_OUT_UNFINISHED = /^Signing out did not finish: /;
const AUTH_STATE = "[auth] get_auth_state";
const LOAD_FAILED = `${AUTH_STATE} load failed`;
const SIGN_OUT_FAILED = "sign-out failed:";

test("a sign-out holds where the token file cannot be removed, and a sign-in replaces the file", async ({
  program,
  service,
  home,
  browser,
  user,
  mainWindow,
  tray,
}) => {
  const firstRun = program.launch();
  await user.signIn();
  const writable = makeReadOnly(join(dataFolderOf(home), "com.quillora.desktop"));

  await mainWindow.click("Settings");
  await mainWindow.click("Sign out");
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  expect((await mainWindow.texts()).filter((text) => SIGN_OUT_UNFINISHED.test(text))).toEqual([]);
  expect((await browser.nextAddress()).pathname).toBe("/user_management/sessions/logout");
  await tray.choose("Quit");
  await firstRun;
  expect(existsSync(tokenFileOf(home)), "the token file stays").toBe(true);

  const answers = program.timesLogged(AUTH_STATE);
  const requests = service.requests.length;
  const secondRun = program.launch();
  await program.waitForLog(AUTH_STATE, answers + 1);
  await mainWindow.waitForText(new RegExp(`^(${SIGN_IN_SCREEN}|${START_SCREEN})$`));
  const withTokens = service.requests
    .slice(requests)
    .filter(({ headers }) => headers.authorization);
  expect(withTokens.map(({ route }) => route)).toEqual([]);
  expect(await mainWindow.texts()).toContain(SIGN_IN_SCREEN);
  expect(program.log()).toMatch(`${LOAD_FAILED}: token file decrypt failed`);
  // A new key for a file that cannot be written: the sign-in lasts for this run only.
  await user.signIn();
  await mainWindow.waitForText(UNSAVED_NOTICE);

  await tray.choose("Quit");
  await secondRun;

  writable();
  const thirdRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await thirdRun;
  program.launch();
  await mainWindow.waitForText(START_SCREEN);
});

type SignInFixtures = Pick<
  Fixtures,
  "program" | "scratch" | "home" | "user" | "browser" | "mainWindow" | "tray"
>;

/**
 * Signs in and quits, makes the data folder read-only, then starts the program on a bus without the
 * desktop's keyring, where the user signs in for this run only. Its sign-out can then neither
 * remove the token file nor forget its key. Answers the run, which is still going.
 */
async function signInWhereNothingCanGo(
  { program, scratch, home, user, browser, mainWindow, tray }: SignInFixtures,
  startBus: (folder: string) => Promise<BusWithoutKeyring>,
): Promise<{ run: Ending }> {
  const firstRun = program.launch();
  await user.signIn();
  await tray.choose("Quit");
  await firstRun;
  makeReadOnly(join(dataFolderOf(home), "com.quillora.desktop"));
  const bus = await startBus(scratch);
  onTestFinished(() => bus.stop());

  // Without its key the stored session cannot be read, and the user signs in for this run.
  const elsewhere = await bus.environment();
  const run = program.launch(elsewhere);
  await mainWindow.click("Log in with browser");
  // A link opened on the desktop's own bus would start another program.
  await program.launch(elsewhere, await readSignInLink(await browser.nextAddress()));
  await mainWindow.waitForText(START_SCREEN);
  return { run };
}

test("a sign-out that can remove neither the token file nor its key says so", async ({
  program,
  scratch,
  home,
  user,
  browser,
  mainWindow,
  tray,
}) => {
  const { run } = await signInWhereNothingCanGo(
    { program, scratch, home, user, browser, mainWindow, tray },
    BusWithoutKeyring.start,
  );
  await mainWindow.click("Settings");
  await mainWindow.click("Sign out");

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await mainWindow.waitForText(
    /^Signing out did not finish: the saved sign-in could not be removed \((Read-only file system|Permission denied); nor could its key be forgotten: there is no Secret Service\)\./,
  );
  // Before the folder can be made writable again. Its tray is on the other bus.
  program.signal("SIGTERM");
  await run;
});

test("a sign-out that waits for a silent keyring says so, though the user goes on clicking", async ({
  program,
  service,
  scratch,
  home,
  user,
  browser,
  mainWindow,
  tray,
}) => {
  const { run } = await signInWhereNothingCanGo(
    { program, scratch, home, user, browser, mainWindow, tray },
    SilentKeyring.start,
  );
  const requests = service.requests.length;
  const signOutsBefore = program.timesLogged(SIGN_OUT_FAILED);
  await mainWindow.click("Settings");
  await mainWindow.click("Sign out");
  const clicked = Date.now();

  const notice = mainWindow
    .waitForText(
      /^Signing out did not finish: the saved sign-in could not be removed \(.*the keyring did not answer.*\)\./,
    )
    .then(() => Date.now() - clicked);

  // Each visit to Settings asks the service, now without a token, and each refusal ends the
  // session again, until the sign-in screen takes the screens away.
  let clicks = 0;
  for (;;) {
    const texts = await mainWindow.texts();
    if (texts.includes(SIGN_IN_SCREEN)) break;
    const next = ["Back to capture", "Settings"].find((name) => texts.includes(name));
    if (next) {
      await mainWindow.click(next).catch(() => {});
      clicks++;
    }
  }
  const shownAfter = await notice;

  const refused = service.requests
    .slice(requests)
    .filter(({ status, headers }) => status === 401 && !headers.authorization);
  console.log(
    `notice ${shownAfter} ms after the click; ${program.timesLogged(SIGN_OUT_FAILED) - signOutsBefore} logouts heard that the sign-out failed; ${refused.length} requests refused; ${clicks} clicks`,
  );
  expect(refused.length, "requests refused for want of a token").toBeGreaterThan(0);
  program.signal("SIGTERM");
  await run;
});

const DAMAGE: Record<string, (stored: Buffer) => Buffer> = {
  "left empty": () => Buffer.alloc(0),
  "cut in half": (stored) => stored.subarray(0, stored.length / 2),
  "with one bit flipped": (stored) => {
    const flipped = Buffer.from(stored);
    const middle = flipped.length >> 1;
    flipped.writeUInt8(flipped.readUInt8(middle) ^ 0x10, middle);
    return flipped;
  },
  "overwritten with noise": (stored) => randomBytes(stored.length),
};

test.for(Object.entries(DAMAGE))(
  "a token file %s is nobody's session, and a link signs in over it",
  async ([, damage], { program, service, home, user, mainWindow, tray }) => {
    const firstRun = program.launch();
    await user.signIn();
    await tray.choose("Quit");
    await firstRun;
    writeFileSync(tokenFileOf(home), damage(readFileSync(tokenFileOf(home))));

    const secondRun = program.launch();
    await mainWindow.waitForText(SIGN_IN_SCREEN);
    // Begun on the website, not with the button.
    await program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);
    await mainWindow.waitForText(START_SCREEN);
    await tray.choose("Quit");
    await secondRun;
    program.launch();

    await mainWindow.waitForText(START_SCREEN);
    expect(service.requestsTo(EXCHANGE)).toHaveLength(2);
    expect(program.log()).not.toMatch(IGNORED_LINK);
  },
);

const UNREADABLE: [string, (tokenFile: string) => void, string[]][] = [
  [
    "a folder",
    (tokenFile) => mkdirSync(join(tokenFile, "inner"), { recursive: true }),
    // A file cannot replace a folder, and the user hears why.
    [
      "This sign-in lasts only until Quillora Desktop ends: it could not be saved (Is a directory). Until then, everything works as usual.",
    ],
  ],
  // Every read fails, as on a disk that is going.
  ["a file that gives no byte", (tokenFile) => symlinkSync("/proc/self/mem", tokenFile), []],
];

test.for(UNREADABLE)(
  "a token file that is %s is nobody's session, and a link signs in over it",
  async ([, spoil, notices], { program, service, home, user, mainWindow, tray }) => {
    const firstRun = program.launch();
    await user.signIn();
    await tray.choose("Quit");
    await firstRun;
    rmSync(tokenFileOf(home));
    spoil(tokenFileOf(home));

    program.launch();
    await mainWindow.waitForText(SIGN_IN_SCREEN);
    await program.followLink(`quillora://auth/callback?code=${service.issueSignInCode()}`);

    await mainWindow.waitForText(START_SCREEN);
    const shown = (await mainWindow.texts()).filter((text) => text.startsWith("This sign-in"));
    expect(new Set(shown)).toEqual(new Set(notices));
    expect(service.requestsTo(EXCHANGE)).toHaveLength(2);
    expect(program.log()).not.toMatch(IGNORED_LINK);
  },
);

/**
 * Nothing can be written in `folder`, as on a disk mounted read-only, until the answered function
 * is called or the test ends.
 */
function makeReadOnly(folder: string): () => void {
  mkdirSync(folder, { recursive: true });
  let undo = () => chmodSync(folder, 0o700);
  if (process.getuid?.() === 0) {
    // The superuser writes through any mode.
    execFileSync("mount", ["--bind", folder, folder]);
    // Lazily: the web engine's processes may still hold a file there for a moment after the
    // program has ended, which would make the folder busy.
    undo = () => execFileSync("umount", ["--lazy", folder]);
    execFileSync("mount", ["-o", "remount,bind,ro", folder]);
  } else {
    chmodSync(folder, 0o500);
  }
  let undone = false;
  const writable = () => {
    if (!undone) undo();
    undone = true;
  };
  onTestFinished(writable);
  return writable;
}

const UNSAVED_NOTICE =
  /^This sign-in lasts only until Quillora Desktop ends: it could not be saved \((Read-only file system|Permission denied)\)\./;

test("a sign-in that cannot be saved says so, until a save works", async ({
  program,
  service,
  home,
  user,
  mainWindow,
}) => {
  const writable = makeReadOnly(join(dataFolderOf(home), "com.quillora.desktop"));
  program.launch();
  await user.signIn();

  await mainWindow.waitForText(UNSAVED_NOTICE);
  writable();
  // The refresh that a rejected access token sets off saves its tokens.
  service.expireAccessTokens();
  await mainWindow.click("Documents");
  await mainWindow.waitForText("No documents yet");
  await expect
    .poll(async () => (await mainWindow.texts()).filter((text) => UNSAVED_NOTICE.test(text)))
    .toEqual([]);
  expect(existsSync(tokenFileOf(home))).toBe(true);
});

function secretsSeenBy(service: StandInService): string[] {
  return [
    ...service.requestsTo(EXCHANGE).map((request) => request.json().code),
    ...service.requestsTo(REFRESH).map((request) => request.json().refresh_token),
    ...service.requests.map(({ headers }) => headers.authorization?.replace("Bearer ", "")),
  ].filter((secret) => typeof secret === "string");
}

function filesIn(folder: string): string[] {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath, entry.name));
}

/** The web view keeps its local storage in UTF-16. */
function holdsAny(file: string, secrets: string[]): boolean {
  const content = readFileSync(file);
  return secrets.some(
    (secret) => content.includes(secret) || content.includes(secret, 0, "utf16le"),
  );
}
