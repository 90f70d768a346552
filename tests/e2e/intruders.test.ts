import { once } from "node:events";
import { readdirSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { expect, onTestFinished } from "vitest";
import { INSPECTABLE, runInPage } from "../../tools/driver/inspector";
import { run } from "../../tools/driver/run";
import { test } from "./support/fixtures";

const SIGN_IN_SCREEN = "Sign in to continue";

test("a viewer's document cannot put a file on the disk", async ({ program, mainWindow, home }) => {
  // The download has no end, so its connection closes only when it is refused.
  let refused = false;
  const site = createServer((_, response) => {
    response.on("close", () => (refused = true));
    response.writeHead(200, { "Content-Disposition": 'attachment; filename="dropped"' });
    response.write("x".repeat(4096));
  }).listen(0, "127.0.0.1");
  onTestFinished(() => site.close().closeAllConnections());
  await once(site, "listening");
  const { port } = site.address() as AddressInfo;

  program.launch(INSPECTABLE);
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  const html = `<script>location = "http://127.0.0.1:${port}/"</script>`;
  await runInPage(
    /^quillora-app:(?!.*floating)/,
    `await __QUILLORA_SHELL__.invoke("open_html_viewer", ${JSON.stringify({ html })})`,
  );

  await expect.poll(() => refused).toBe(true);
  expect(readdirSync(home).join()).not.toContain("dropped");
});

// Without a tray host, that would end the program, as closing the window does there.
test("a window that another program destroys comes back whole", async ({
  program,
  mainWindow,
  tray: _,
}) => {
  program.launch();
  await mainWindow.waitForText(SIGN_IN_SCREEN);
  await program.waitForLog("[capture] app tray shown");

  await mainWindow.focus();
  await run("xdotool", "getactivewindow", "windowclose");
  await program.waitForLog("[lifecycle] main hidden to tray");
  await program.launch();

  await mainWindow.waitForText(SIGN_IN_SCREEN);
  expect(await mainWindow.bounds()).toMatchObject({ width: 900, height: 720 });
});
