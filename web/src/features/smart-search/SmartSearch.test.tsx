import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, test, vi } from "vitest";
import "@/i18n/i18n";
import { getWebBase } from "@/service/addresses";
import { apiClient } from "@/service/apiClient";
import { answerGets, installSignedInShell } from "@/testing/signedIn";
import { SmartSearchView } from "./SmartSearch";

const WORKSPACES = {
  workspaces: [
    { id: "w1", name: "Zebra" },
    { id: "w2", name: "Äpfel" },
    { id: "w3", name: "Mango" },
    { name: "No id" },
  ],
};

const guidePath = (id: string) => `/ai-assistant/documents/${id}/guide?includeSteps=true`;
const button = (name: string) => screen.getByRole("button", { name });
const box = (name: string) => screen.getByRole("checkbox", { name });
const find = (text: string) => userEvent.type(screen.getByRole("textbox"), `${text}{Enter}`);

function heldAnswer() {
  let resolve: (body: unknown) => void;
  const promise = new Promise((resolvePromise) => {
    resolve = resolvePromise;
  });
  return { promise, give: (body: unknown) => act(async () => resolve(body)) };
}

async function openSearch(answers: Record<string, unknown> = {}) {
  installSignedInShell();
  answerGets({ "/workspaces": WORKSPACES, ...answers });
  const query = vi.spyOn(apiClient, "post").mockResolvedValue({ summary: "Nothing fits." });
  const actions = { onBack: vi.fn(), onView: vi.fn(), onTeachMe: vi.fn() };
  await act(async () => render(<SmartSearchView {...actions} />));
  return { ...actions, query, asked: () => query.mock.calls.map(([, body]) => body) };
}

test("shows the guides in the answer's order, leaves out one that fails, and opens them", async () => {
  const best = heldAnswer();
  const { query, onView, onTeachMe } = await openSearch({
    [guidePath("best")]: best.promise,
    [guidePath("bare")]: { title: "Bare", updatedAt: "soon", steps: 3 },
  });
  query.mockResolvedValue({ data: { summary: "<b>Two</b>", guideIds: ["best", "gone", "bare"] } });

  await userEvent.click(button("Schedule a meeting"));
  expect(screen.getByRole("textbox")).toHaveValue("Schedule a meeting");
  expect(screen.getByText("<b>Two</b>")).toBeVisible();
  expect(screen.getByText("3 results · Sorted by relevance")).toBeVisible();
  expect(screen.getByText("Loading guide…")).toBeVisible();

  await best.give({
    title: "Best",
    updatedAt: "2025-03-05T12:00:00",
    steps: ["Open", { title: "Save" }],
    shareLink: "/s/1",
    introCoverUrl: " ",
    thumbnail: " https://cdn.test/t.png ",
  });
  const [first, second, ...others] = screen.getAllByRole("article");
  expect(first).toHaveTextContent("Best2 steps · Updated 3/5/2025");
  expect(first?.querySelector("img")).toHaveAttribute("src", "https://cdn.test/t.png");
  expect(second).toHaveTextContent(/Bare0 stepsOpen guideTeach Me$/);
  expect(others).toEqual([]);

  await userEvent.click(button("Preview steps"));
  expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Open", "Save"]);
  await userEvent.click(button("Open full guide · 2 steps"));
  await userEvent.click(screen.getAllByRole("button", { name: "Teach Me" })[1] as HTMLElement);
  expect(onView.mock.calls).toEqual([["best", `${getWebBase()}/s/1`]]);
  expect(onTeachMe.mock.calls).toEqual([["bare", ""]]);
});

test("the scope narrows a search, stops it when empty, and can be widened again", async () => {
  const { asked } = await openSearch();
  expect(screen.getByText("All 3 accessible workspaces")).toBeVisible();
  expect(screen.getByText(/Your active workspace is Zebra\./)).toBeVisible();

  await userEvent.click(box("Mango"));
  expect(box("All accessible workspaces")).toBePartiallyChecked();
  await find("  invoice ");
  expect(screen.getByText("No matching guide found")).toBeVisible();

  await userEvent.click(box("Äpfel"));
  await userEvent.click(box("Zebra"));
  await find("");
  expect(screen.getByText("Select a workspace to search")).toBeVisible();
  expect(screen.queryByText("Nothing fits.")).toBeNull();

  await userEvent.click(button("Search all workspaces"));
  expect(box("All accessible workspaces")).toBeChecked();
  expect(asked()).toEqual([{ query: "invoice", workspaceIds: ["w2", "w1"] }, { query: "invoice" }]);
});

test("a query asked before the workspaces have loaded waits for them", async () => {
  const workspaces = heldAnswer();
  const { asked } = await openSearch({ "/workspaces": workspaces.promise });

  await find("invoice");
  expect(asked()).toEqual([]);
  await workspaces.give(WORKSPACES);
  expect(asked()).toEqual([{ query: "invoice" }]);
});

test("without workspaces nothing is searched", async () => {
  const { asked } = await openSearch({ "/workspaces": () => Promise.reject(new Error("Down")) });
  await find("invoice");
  expect(screen.getByText("Select a workspace to search")).toBeVisible();
  expect(asked()).toEqual([]);
});

test("a failed search is tried again with the query that failed", async () => {
  const { query, asked } = await openSearch();
  query.mockRejectedValueOnce(new Error("Down"));
  await find("invoice");
  await userEvent.type(screen.getByRole("textbox"), " edited");

  await userEvent.click(button("Try again"));

  expect(screen.getByText("Nothing fits.")).toBeVisible();
  expect(asked()).toEqual([{ query: "invoice" }, { query: "invoice" }]);
});

test.each([
  ["was cleared", () => button("Clear"), "What do you want to get done?"],
  ["lost its scope", () => box("All accessible workspaces"), "Select a workspace to search"],
])("the answer to a search that %s meanwhile is dropped", async (_, control, heading) => {
  const answer = heldAnswer();
  const { query } = await openSearch();
  query.mockReturnValue(answer.promise);
  await find("invoice");
  expect(screen.getByText("Searching guides…")).toBeVisible();
  expect(button("Find")).toBeDisabled();

  await userEvent.click(control());
  await answer.give({ guideIds: ["late"] });

  expect(screen.getByText(heading)).toBeVisible();
});
