import { type ChildProcess, fork } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import type { PoolOptions, PoolRunnerInitializer, PoolWorker, WorkerRequest } from "vitest/node";
import { PRIVATE_DESKTOP } from "../../../tools/driver/privateDesktop.ts";

const NAME = "private-desktop";

/** Runs each test file in a Node process on a private desktop of its own. */
export const privateDesktopPool: PoolRunnerInitializer = {
  name: NAME,
  createPoolWorker: (options) => new PrivateDesktopWorker(options),
};

class PrivateDesktopWorker implements PoolWorker {
  readonly name = NAME;
  private readonly desktop: ChildProcess;
  private readonly ended: Promise<unknown>;

  constructor({ distPath, execArgv, env }: PoolOptions) {
    this.desktop = fork(join(distPath, "workers/forks.js"), {
      execPath: PRIVATE_DESKTOP,
      execArgv: ["--microphone", process.execPath, ...execArgv],
      env,
      stdio: ["ignore", "inherit", "inherit", "ipc"],
      serialization: "advanced",
    });
    this.ended = once(this.desktop, "exit");
  }

  on(event: string, callback: (argument: unknown) => void): void {
    this.desktop.on(event, callback);
  }

  off(event: string, callback: (argument: unknown) => void): void {
    this.desktop.off(event, callback);
  }

  send(message: WorkerRequest): void {
    this.desktop.send(message);
  }

  deserialize(data: unknown): unknown {
    return data;
  }

  /** Messages wait in their channel until the desktop is up. */
  async start(): Promise<void> {}

  async stop(): Promise<void> {
    this.desktop.kill();
    await this.ended;
  }
}
