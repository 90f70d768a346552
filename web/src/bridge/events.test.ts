import { expect, test, vi } from "vitest";
import { installFakeShell } from "@/testing/fakeShell";
import { subscribe } from "./events";

test("a subscription ended before the shell knows of it is removed once the shell does", async () => {
  const shell = installFakeShell();
  const unlisten = vi.fn();
  let deliver: (payload: unknown) => void = () => {};
  let finishRegistration = () => {};
  vi.spyOn(shell, "listen").mockImplementation(
    (_event, handler) =>
      new Promise((resolve) => {
        deliver = handler;
        finishRegistration = () => resolve(unlisten);
      }),
  );
  const handler = vi.fn();

  const unsubscribe = subscribe("capture-error", handler);
  unsubscribe();
  expect(unlisten).not.toHaveBeenCalled();
  finishRegistration();
  await vi.waitFor(() => expect(unlisten).toHaveBeenCalledOnce());
  deliver("late");

  expect(handler).not.toHaveBeenCalled();
});
