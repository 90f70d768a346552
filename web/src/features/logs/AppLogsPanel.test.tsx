import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { elapse } from "@/testing/elapse";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { AppLogsPanel } from "./AppLogsPanel";

let shell: FakeShell;

beforeEach(() => {
  vi.useFakeTimers();
  shell = installFakeShell({
    get_app_logs: () => [...shell.log],
    clear_app_logs: () => {
      shell.log.length = 0;
      return null;
    },
  });
  render(<AppLogsPanel />);
});

afterEach(() => vi.unstubAllGlobals());

const panel = () => screen.queryByRole("dialog", { name: "App logs" });

async function pressShortcut(keys: KeyboardEventInit = {}) {
  fireEvent.keyDown(window, { code: "KeyL", key: "L", ctrlKey: true, shiftKey: true, ...keys });
  await elapse();
}

async function press(name: string) {
  fireEvent.click(screen.getByRole("button", { name }));
  await elapse();
}

test.each([
  [{ ctrlKey: false, metaKey: true }, true],
  [{ key: "Д" }, true],
  [{ code: "KeyP", key: "l" }, true],
  [{ altKey: true }, false],
  [{ shiftKey: false }, false],
  [{ ctrlKey: false }, false],
  [{ repeat: true }, false],
])("the shortcut with %o opens the panel: %s", async (keys, opens) => {
  await pressShortcut(keys);

  expect(panel() !== null).toBe(opens);
});

test("reads the log only while open, and leaves its toggle until the next shortcut", async () => {
  await pressShortcut();
  expect(panel()).toHaveTextContent("(no logs yet)");
  shell.log.push("a new line");
  await elapse(1500);
  expect(panel()).toHaveTextContent("a new line");

  await press("Close");
  await elapse(10_000);
  expect(shell.argsOf("get_app_logs")).toHaveLength(2);

  await press("App logs");
  expect(panel()).toBeInTheDocument();
  await pressShortcut();
  expect(screen.queryByRole("button")).toBeNull();
});

test("copies and clears the log, and tells of both in it", async () => {
  const writeText = vi.fn().mockResolvedValueOnce(undefined).mockRejectedValueOnce("denied");
  vi.stubGlobal("navigator", { clipboard: { writeText } });
  await pressShortcut();

  await press("Copy");
  await press("Copy");
  expect(writeText.mock.calls).toEqual([["(empty)"], ["Logs copied to clipboard"]]);
  expect(panel()).toHaveTextContent("Copy to clipboard failed");

  await press("Clear");
  expect(screen.getByText("Logs cleared")).toBeInTheDocument();
});

test("shows why the log cannot be read", async () => {
  shell.answer({ get_app_logs: () => Promise.reject("<b>gone</b>") });

  await pressShortcut();

  expect(panel()).toHaveTextContent("Failed to load logs: <b>gone</b>");
});
