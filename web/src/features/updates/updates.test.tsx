import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, expect, test, vi } from "vitest";
import type { UpdateOffer, UpdateProgress } from "@/bridge/records";
import { elapse } from "@/testing/elapse";
import { type FakeShell, installFakeShell } from "@/testing/fakeShell";
import { UpdateBanner } from "./UpdateBanner";
import { UpdateDialog } from "./UpdateDialog";
import { useDesktopUpdate } from "./useDesktopUpdate";

const FIRST_CHECK = 15_000;
const SIX_HOURS = 21_600_000;

let shell: FakeShell;
let download: { finish(answer: null): void; fail(error: string): void };

function Updates() {
  const controller = useDesktopUpdate();
  return (
    <>
      <UpdateBanner controller={controller} />
      <UpdateDialog controller={controller} />
    </>
  );
}

function offer(id: number, version: string): UpdateOffer {
  return { id, version, current_version: "1.2.0", date: null, notes: null };
}

const recording = (is_recording: boolean) => ({ is_recording, is_paused: false, event_count: 0 });
const dialog = () => screen.queryByRole("dialog");
const report = (progress: UpdateProgress) => act(() => shell.emit("updater/progress", progress));

async function press(name: string) {
  fireEvent.click(screen.getByRole("button", { name }));
  await elapse();
}

async function startAndCheck() {
  const page = render(<Updates />);
  await elapse(FIRST_CHECK);
  return page;
}

beforeEach(() => {
  vi.useFakeTimers();
  shell = installFakeShell({
    "updater/check": () => offer(1, "1.2.3"),
    "updater/download_and_install": () =>
      new Promise((finish, fail) => {
        download = { finish, fail };
      }),
    "process/restart": () => null,
  });
});

test("checks after 15 seconds and every 6 hours, whatever the last check gave", async () => {
  shell.answer({ "updater/check": () => Promise.reject("offline") });
  render(<Updates />);
  await elapse(FIRST_CHECK - 1);
  expect(shell.log).toEqual([]);
  await elapse(1);
  shell.answer({ "updater/check": () => null });
  await elapse(SIX_HOURS - FIRST_CHECK);

  expect(shell.log).toEqual(["[update] check failed: offline", "[update] up to date"]);
  expect(dialog()).toBeNull();
});

test("downloads with progress, cannot be closed meanwhile, and restarts", async () => {
  await startAndCheck();
  expect(dialog()).toHaveTextContent("Quillora Desktop 1.2.3 is ready.");
  await press("Update now");

  report({ id: 1, stage: "started", content_length: 200 });
  report({ id: 1, stage: "progress", chunk_length: 57 });
  report({ id: 9, stage: "progress", chunk_length: 100 });
  expect(dialog()).toHaveTextContent("Downloading the update… 29%");
  report({ id: 1, stage: "progress", chunk_length: 500 });
  expect(screen.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "100");

  report({ id: 1, stage: "finished" });
  await press("Close");
  fireEvent.keyDown(document.body, { key: "Escape" });
  await elapse(SIX_HOURS);
  expect(dialog()).toHaveTextContent("Installing. Quillora Desktop will restart.");
  expect(shell.argsOf("process/restart")).toHaveLength(0);

  download.finish(null);
  await elapse();
  expect(shell.argsOf("process/restart")).toHaveLength(1);
  expect(shell.log).toEqual([
    "[update] available 1.2.0 -> 1.2.3",
    "[update] installing 1.2.3",
    "[update] installed 1.2.3, relaunching",
  ]);
});

test("a failed download can be tried again, from its start", async () => {
  await startAndCheck();
  await press("Update now");
  report({ id: 1, stage: "started", content_length: 200 });
  download.fail("bad signature");
  await elapse();
  report({ id: 1, stage: "finished" });
  expect(dialog()).toHaveTextContent("The update didn't finish.");
  expect(shell.log).toContain("[update] install failed: bad signature");

  await press("Try again");
  report({ id: 1, stage: "started", content_length: null });
  report({ id: 1, stage: "progress", chunk_length: 50 });
  expect(screen.getByText("Downloading the update…")).toBeInTheDocument();
  expect(screen.queryByRole("progressbar")).toBeNull();
  expect(shell.argsOf("process/restart")).toHaveLength(0);
});

test("Later holds for a day, also across a restart, and leaves the banner", async () => {
  const firstRun = await startAndCheck();
  await press("Later");
  firstRun.unmount();

  await startAndCheck();
  await elapse(3 * SIX_HOURS);
  expect(dialog()).toBeNull();
  expect(screen.getByRole("status")).toHaveTextContent("Version 1.2.3 is ready to install");

  await elapse(SIX_HOURS);
  expect(dialog()).toBeInTheDocument();
});

test("Later does not hold for a newer version, which replaces the offer", async () => {
  await startAndCheck();
  await press("Close");
  expect(dialog()).toBeNull();

  shell.answer({ "updater/check": () => offer(2, "1.2.4") });
  await elapse(SIX_HOURS);

  expect(dialog()).toHaveTextContent("1.2.4");
  expect(shell.argsOf("updater/release")).toEqual([{ id: 1 }]);
});

test("a snooze whose end is no number counts as absent", async () => {
  localStorage.setItem("quillora.desktop.updateSnooze", '{"version":"1.2.3","until":"9e99"}');

  await startAndCheck();

  expect(dialog()).toBeInTheDocument();
});

test("neither asks nor installs while a capture records", async () => {
  shell.answer({ get_recording_state: () => recording(true) });
  await startAndCheck();
  await press("Update");
  expect(dialog()).toBeNull();
  expect(shell.argsOf("updater/download_and_install")).toEqual([]);

  act(() => shell.emit("recording-state-changed", recording(false)));
  expect(dialog()).toBeInTheDocument();
});

test("a check that ends during an installation does not release its offer", async () => {
  await startAndCheck();
  const slowCheck = new Promise<UpdateOffer>((answer) =>
    setTimeout(answer, SIX_HOURS + 1, offer(2, "1.2.4")),
  );
  shell.answer({ "updater/check": () => slowCheck });
  await elapse(SIX_HOURS);

  await press("Update now");
  await elapse(1);

  expect(shell.argsOf("updater/download_and_install")).toEqual([{ id: 1 }]);
  expect(shell.argsOf("updater/release")).toEqual([{ id: 2 }]);
});
