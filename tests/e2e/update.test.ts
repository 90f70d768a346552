import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { expect } from "vitest";
import { BUILD_FOLDER } from "../../tools/driver/program";
import { run } from "../../tools/driver/run";
import { test as base } from "./support/fixtures";

const BUILDS = join(BUILD_FOLDER, "update-test");
const NEXT_EXECUTABLE = join(BUILDS, "next/quillora-desktop");
const SECRET_KEY = join(BUILDS, "minisign.key");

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
