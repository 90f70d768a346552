import { expect } from "vitest";
import { waitForSoundFrom } from "../../tools/driver/sound";
import { test } from "./support/fixtures";
import { SPOTS } from "./support/guides";

test("German reaches every screen, and the bar without a reload", async ({
  program,
  user,
  mainWindow,
  bar,
  tray,
}) => {
  program.launch();
  await user.signIn();
  await mainWindow.click("Settings");
  await mainWindow.click(/^Deutsch/);
  await mainWindow.waitForText("Oberflächensprache");
  await mainWindow.click("Zurück zur Aufnahme");

  await mainWindow.click("Dokumente");
  await mainWindow.waitForText("Noch keine Dokumente");
  await mainWindow.click("Intelligente Suche");
  await mainWindow.waitForText("Finden Sie die richtige Anleitung.");
  await mainWindow.click("Zurück zur Aufnahme");

  await mainWindow.click("Aufnahme starten");
  await mainWindow.waitUntilHidden();
  await user.makeStep(SPOTS[0]);
  await bar.waitForText("1 Schritt");
  await tray.click();
  await mainWindow.waitForText("Aufnahme läuft");
  await bar.click("Beenden und Anleitung erstellen");
  await mainWindow.waitForText(/^Schritte \(1\)$/i);
  expect(program.timesLogged("FloatingCaptureBar mounted")).toBe(1);

  await mainWindow.click("Aufnahme");
  await mainWindow.click("Einstellungen");
  await mainWindow.click("Abmelden");
  await mainWindow.waitForText("Zum Fortfahren anmelden");
});

test("the voice sample really plays", async ({ program, user, mainWindow }) => {
  program.launch();
  await user.signIn();
  await mainWindow.click("Settings");

  await waitForSoundFrom(() => mainWindow.click("Play voice sample"));
});
