import { expect, test } from "vitest";
import { installFakeShell } from "@/testing/fakeShell";
import { signOut } from "./auth";

/** A shell whose sign-outs wait until the test ends them, one at a time. */
function slowShell() {
  const waiting: ((outcome: "done" | "failed") => void)[] = [];
  const shell = installFakeShell({
    sign_out: () =>
      new Promise((answer, refuse) => {
        waiting.push((outcome) => (outcome === "done" ? answer(null) : refuse("keyring is away")));
      }),
  });
  const end = async (outcome: "done" | "failed") => {
    await expect.poll(() => waiting.length).toBeGreaterThan(0);
    waiting.shift()?.(outcome);
  };
  return { shell, end };
}

const settled = (promise: Promise<void>) =>
  promise.then(
    () => "done",
    (error: unknown) => `failed: ${error}`,
  );

test("sign-outs asked for while one runs join it, and all learn that it failed", async () => {
  const { shell, end } = slowShell();
  const outcomes = [signOut(), signOut(), signOut()].map(settled);
  await end("failed");

  expect(await Promise.all(outcomes)).toEqual(Array(3).fill("failed: keyring is away"));
  expect(shell.argsOf("sign_out")).toEqual([{ endBrowserSession: false }]);

  // Once it has ended, the next one is sent anew.
  const again = settled(signOut());
  await end("done");
  expect(await again).toBe("done");
  expect(shell.argsOf("sign_out")).toHaveLength(2);
});

test.each([
  { running: true, asked: false, sent: [true] },
  { running: true, asked: true, sent: [true] },
  { running: false, asked: false, sent: [false] },
  { running: false, asked: true, sent: [false, true] },
])(
  "one that ends the browser's session ($asked) beside one running ($running) sends $sent",
  async ({ running, asked, sent }) => {
    const { shell, end } = slowShell();
    const first = settled(signOut({ endBrowserSession: running }));
    const second = settled(signOut({ endBrowserSession: asked }));
    await end("done");
    if (sent.length > 1) await end("failed");

    expect(await first).toBe("done");
    expect(await second).toBe(sent.length > 1 ? "failed: keyring is away" : "done");
    expect(shell.argsOf("sign_out")).toEqual(sent.map((ends) => ({ endBrowserSession: ends })));
  },
);
