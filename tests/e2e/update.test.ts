import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { expect } from "vitest";
import { readSignInLink } from "../../tools/driver/browser";
import { BUILD_FOLDER } from "../../tools/driver/program";
import { run } from "../../tools/driver/run";
import { waitFor } from "../../tools/driver/waitFor";
import { test as base } from "./support/fixtures";

const BUILDS = join(BUILD_FOLDER, "update-test");
const NEXT_EXECUTABLE = join(BUILDS, "next/quillora-desktop");
const SECRET_KEY = join(BUILDS, "minisign.key");
const EXCHANGE = "POST /api/auth/desktop/exchange";

const test = base.extend({ builtIn: join(BUILDS, "current") });

test("a changed package is refused, and the signed one becomes the running program", async ({
  program,
  service,
  scratch,
  user,
  mainWindow,
}) => {
  const signature = join(scratch, "package.minisig");
  await run("minisign", "-S", "-s", SECRET_KEY, "-m", NEXT_EXECUTABLE, "-x", signature);
  const release = { version: "0.1.18", signatureFile: readFileSync(signature, "utf8") };
  const signed = readFileSync(NEXT_EXECUTABLE);
  const installed = readFileSync(program.executable);
  const installedIs = (bytes: Buffer) => readFileSync(program.executable).equals(bytes);

  service.publishUpdate({ ...release, package: Buffer.concat([signed, Buffer.from("changed")]) });
  program.launch();
  await mainWindow.click("Update now");

  await mainWindow.waitForText("The update didn't finish. Check your connection and try again.");
  expect(program.log()).toMatch("[update] available 0.1.17 -> 0.1.18");
  expect(installedIs(installed)).toBe(true);
  expect(readdirSync(dirname(program.executable))).toEqual(["quillora-desktop"]);

  service.publishUpdate({ ...release, package: signed });
  await mainWindow.click("Try again");

  await program.waitForLog("Quillora Desktop started", 2);
  await user.signIn();
  await mainWindow.waitForText("Version 0.1.18");
  expect(installedIs(signed)).toBe(true);
  expect(readdirSync(dirname(program.executable))).toEqual(["quillora-desktop"]);
  expect(program.instanceIds()).toHaveLength(1);
});

test("a SIGTERM while the update's restart waits for a sign-in ends without starting again", async ({
  program,
  service,
  scratch,
  browser,
  mainWindow,
}) => {
  const signature = join(scratch, "package.minisig");
  await run("minisign", "-S", "-s", SECRET_KEY, "-m", NEXT_EXECUTABLE, "-x", signature);
  service.publishUpdate({
    version: "0.1.18",
    signatureFile: readFileSync(signature, "utf8"),
    package: readFileSync(NEXT_EXECUTABLE),
  });
  const firstRun = program.launch();
  await mainWindow.click("Log in with browser");
  const releaseExchange = service.faults.stall(EXCHANGE);
  void program.followLink(await readSignInLink(await browser.nextAddress()));
  await waitFor("the exchange to reach the service", () => {
    return service.requestsTo(EXCHANGE).length > 0;
  });

  // The update replaces the executable, after which the running one is no longer found by it.
  const [ending] = program.instanceIds();
  await mainWindow.click("Update now");
  await program.waitForLog(
    "[lifecycle] ending once this is done, or in 5 s: sign-in code exchange",
  );
  process.kill(ending ?? expect.unreachable(), "SIGTERM");
  await program.waitForLog("[lifecycle] SIGTERM: ending as Quit does");
  releaseExchange();
  expect(await firstRun).toBe(0);

  expect(program.instanceIds()).toEqual([]);
  expect(program.timesLogged("Quillora Desktop started")).toBe(1);
});
