import { expect } from "vitest";
import { pressKeys, typeText } from "../../tools/driver/input";
import { waitFor } from "../../tools/driver/waitFor";
import { jsonReply, type Reply } from "../../tools/stand-in-service/reply";
import { test } from "./support/fixtures";

/** Refused inside a successful answer, as the service does for some of its rules. */
const refusal = jsonReply({ success: false, error: { code: "REFUSED", message: "Not today" } });

/** By the first word of its name, as the keyboard does it in an open menu. */
async function chooseInMenu(name: string): Promise<void> {
  await typeText(name);
  await pressKeys("Return");
}

test("a refusal reads as one, and a failed list of workspaces comes back", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  service.seedWorkspace({ name: "Sales team", memberCount: 3 });
  service.seedGuide({ title: "Pay an invoice", steps: ["Press Pay"] });
  service.faults.fail("GET /api/workspaces", { times: 1 });
  program.launch();
  await user.signIn();
  await mainWindow.waitForText(/^Pay an invoice/);
  await mainWindow.waitForText("Personal Workspace");

  await mainWindow.click("Personal Workspace");
  await mainWindow.waitForText(/3 members$/);
  await mainWindow.waitForText("Robin's workspace");
  service.faults.answer("PATCH /api/workspaces/:id/switch", refusal, { times: 1 });
  await chooseInMenu("Sales");
  await mainWindow.waitForText("Failed to switch workspace");
  expect(await mainWindow.texts()).not.toContainEqual(expect.stringMatching(/^Switched to/));
  expect(service.library.activeWorkspaceId).toBe("workspace-1");

  const guideRoutes = [
    "GET /api/documents/:id",
    "GET /api/ai-assistant/documents/:id",
    "GET /api/public/ai-assistant/documents/:id/teach-me",
  ] as const;
  const allowGuides = guideRoutes.map((route) => service.faults.answer(route, refusal));
  const listsBefore = service.requestsTo("GET /api/documents").length;
  await mainWindow.click(/^Pay an invoice/);
  await mainWindow.waitForText("This guide could not be opened. Try again in a moment.");
  // The list is loaded twice on the way back, with a spinner in its place each time, and a card
  // can be chosen only once the second load has brought it back.
  await waitFor("the list to be loaded again", () => {
    return service.requestsTo("GET /api/documents").length >= listsBefore + 2;
  });
  await mainWindow.waitForText(/^Pay an invoice/);
  await mainWindow.click(/^Pay an invoice/);
  await mainWindow.waitForText(/^This guide could not be loaded in full/);
  expect(await mainWindow.texts()).not.toContain("Unknown");
  for (const allow of allowGuides) allow();
  await mainWindow.click("Back");

  await mainWindow.click("Smart Search");
  service.faults.answer("POST /api/ai-assistant/query", refusal, { times: 1 });
  await mainWindow.fill("What would you like to do?", "invoice");
  await mainWindow.click("Find");
  await mainWindow.waitForText("Search failed. Try again.");
  await mainWindow.click("Try again");
  await mainWindow.waitForText(/^1 result/);
  await mainWindow.click("Back to capture");

  await mainWindow.click("Settings");
  service.faults.answer("PUT /api/user/preferences", refusal, { times: 1 });
  await mainWindow.click(/^Deutsch/);
  await mainWindow.waitForText("Sprache konnte nicht gespeichert werden");
  await mainWindow.waitForText("Not today");
  expect(service.library.preferences.language).toBe("auto");
});

test("a switch that the service made is shown as made, whatever body its answer has", async ({
  program,
  service,
  user,
  mainWindow,
}) => {
  const sales = service.seedWorkspace({ name: "Sales team", memberCount: 3 });
  const support = service.seedWorkspace({ name: "Support desk", memberCount: 2 });
  program.launch();
  await user.signIn();
  // Each toast names another workspace, so that none is read for the one after it.
  const answers: [typeof sales, Reply][] = [
    [sales, { status: 204 }],
    [support, { status: 200, contentType: "application/json" }],
    [service.library.workspaces[0] ?? expect.unreachable(), { status: 200, body: "OK" }],
  ];
  let shown = "Robin's workspace";
  for (const [workspace, answer] of answers) {
    await mainWindow.click(shown);
    await mainWindow.waitForText(/3 members$/);
    service.faults.answerAfterDoing("PATCH /api/workspaces/:id/switch", answer, { times: 1 });
    await chooseInMenu(workspace.name.split(/\W/)[0] ?? "");
    await mainWindow.waitForText(`Switched to ${workspace.name}`);
    expect(service.library.activeWorkspaceId).toBe(workspace.id);
    shown = workspace.name;
  }
  expect(await mainWindow.texts()).not.toContain("Failed to switch workspace");
});

test("in German, the workspaces speak German", async ({ program, user, mainWindow }) => {
  program.launch();
  await user.signIn();
  await mainWindow.click("Settings");
  await mainWindow.click(/^Deutsch/);
  await mainWindow.waitForText("Oberflächensprache");
  await mainWindow.click("Zurück zur Aufnahme");

  await mainWindow.click("Robin's workspace");
  await mainWindow.waitForText(/1 Mitglied$/);
  await mainWindow.click("Arbeitsbereich erstellen");
  await mainWindow.waitForText("Beschreibung (optional, mindestens 10 Zeichen)");
  await mainWindow.click("Erstellen");
  await mainWindow.waitForText("Bitte geben Sie einen Namen für den Arbeitsbereich ein");
  await mainWindow.fill("Name", "Vertrieb");
  await mainWindow.click("Erstellen");
  await mainWindow.waitForText("Arbeitsbereich erstellt!");

  await mainWindow.click("Vertrieb");
  await chooseInMenu("Robin");
  await mainWindow.waitForText("Zu Robin's workspace gewechselt");
});
