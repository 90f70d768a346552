import { afterEach, expect, it, vi } from "vitest";
import { installFakeShell } from "@/testing/fakeShell";
import { buildScreenshotViewerHtml, openScreenshotViewer } from "./screenshotViewer";

const parse = (html: string) => new DOMParser().parseFromString(html, "text/html");

afterEach(() => vi.unstubAllGlobals());

it("writes an address as an address, whatever it holds", () => {
  const address = `x" onerror='alert(1)'><script>alert(1)</script>&amp;`;
  const page = parse(buildScreenshotViewerHtml(address));
  expect(page.querySelector("img")?.getAttribute("src")).toBe(address);
  expect(page.querySelector("script, [onerror]")).toBeNull();
});

it.each([
  [{ x: 0.25, y: 0.5 }, "left: 25%; top: 50%"],
  [{ x: Number.NaN, y: 0.5 }, undefined],
  [undefined, undefined],
])("marks the point %j at %j", (point, style) => {
  const marker = parse(buildScreenshotViewerHtml("a.jpg", point)).querySelector(".marker");
  expect(marker?.getAttribute("style")).toBe(style);
});

it("opens a browser tab only when the shell cannot open a window", async () => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  const open = vi.spyOn(window, "open").mockReturnValue(null);
  const revokeObjectURL = vi.fn();
  vi.stubGlobal("URL", { createObjectURL: () => "blob:page", revokeObjectURL });
  const shell = installFakeShell({ open_html_viewer: () => null });

  await openScreenshotViewer("a.jpg");
  expect(shell.argsOf("open_html_viewer")).toMatchObject([{ title: "Screenshot" }]);
  expect(open).not.toHaveBeenCalled();

  shell.answer({ open_html_viewer: () => Promise.reject("No window") });
  await openScreenshotViewer("a.jpg");
  expect(open).toHaveBeenCalledWith("blob:page", "_blank");
  vi.advanceTimersByTime(60_000);
  expect(revokeObjectURL).toHaveBeenCalledWith("blob:page");
});
