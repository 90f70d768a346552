import { spawn } from "node:child_process";
import { once } from "node:events";
import {
  closeSync,
  copyFileSync,
  mkdirSync,
  openSync,
  readdirSync,
  readFileSync,
  readlinkSync,
  writeFileSync,
} from "node:fs";
import { join, resolve } from "node:path";
import { waitFor } from "./waitFor";

export const BUILD_FOLDER = resolve(import.meta.dirname, "../../build");
const EXECUTABLE_NAME = "quillora-desktop";

/** Inherited by whatever the program starts, so that even a restarted program is recognised. */
const MARK = "DRIVEN_PROGRAM";

export interface Installation {
  /** The executable is copied there, alone. */
  folder: string;
  /** Gets the standard error of every launch, which is the application log. */
  logFile: string;
  /** Where the executable was built, if not in the usual place. */
  builtIn?: string;
}

/** The exit status, or the name of the signal that ended the process. */
export type Ending = Promise<number | string>;

/** What the sanitizers, WebKit's allocator and glibc's checks write when they find a fault. */
export const HEAP_REPORT =
  /pas panic|AddressSanitizer|runtime error:|double free|free\(\): |malloc\(\): |corrupted/;

/** What ends a process that has crashed, as opposed to one that was told to end. */
const CRASH_SIGNALS = ["SIGSEGV", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGILL", "SIGFPE", "SIGSYS"];

/** The real executable, installed, with all its launches and their processes. */
export class Program {
  readonly executable: string;
  readonly logFile: string;
  private readonly crashSignals: string[] = [];

  constructor({ folder, logFile, builtIn = BUILD_FOLDER }: Installation) {
    this.executable = join(folder, EXECUTABLE_NAME);
    this.logFile = logFile;
    mkdirSync(folder, { recursive: true });
    copyFileSync(join(builtIn, EXECUTABLE_NAME), this.executable);
    writeFileSync(logFile, "");
  }

  launch(environment: NodeJS.ProcessEnv = {}, ...args: string[]): Ending {
    const ending = this.spawn(this.executable, args, environment);
    void ending.then((how) => {
      if (CRASH_SIGNALS.includes(String(how))) this.crashSignals.push(String(how));
    });
    return ending;
  }

  /** The signals of the launches that crashed so far, such as "SIGSEGV". */
  crashes(): string[] {
    return [...this.crashSignals];
  }

  /** Hands a link to the desktop, as a browser does. That may launch the program. */
  followLink(link: string): Ending {
    return this.spawn("xdg-open", [link], {});
  }

  log(): string {
    return readFileSync(this.logFile, "utf8");
  }

  timesLogged(text: string): number {
    return this.log().split(text).length - 1;
  }

  async waitForLog(text: string, times = 1): Promise<void> {
    await waitFor(`"${text}" in the log (${times}×)`, () => this.timesLogged(text) >= times);
  }

  /** With the web view's helpers. */
  processIds(): number[] {
    const mark = `${MARK}=${this.executable}`;
    const isMarked = (id: string) =>
      ifAlive(() => readFileSync(`/proc/${id}/environ`, "utf8").split("\0").includes(mark));
    return readdirSync("/proc")
      .filter((name) => /^\d+$/.test(name) && isMarked(name))
      .map(Number);
  }

  /** The processes that run the installed executable itself. */
  instanceIds(): number[] {
    return this.processIds().filter((id) =>
      ifAlive(() => readlinkSync(`/proc/${id}/exe`) === this.executable),
    );
  }

  /** To the program itself, as a logout or `kill` sends it. */
  signal(name: NodeJS.Signals): void {
    for (const id of this.instanceIds()) ifAlive(() => process.kill(id, name));
  }

  async kill(): Promise<void> {
    await waitFor("the program's processes to end", () => {
      const ids = this.processIds();
      for (const id of ids) ifAlive(() => process.kill(id, "SIGKILL"));
      return ids.length === 0;
    });
  }

  private async spawn(command: string, args: string[], environment: NodeJS.ProcessEnv): Ending {
    const log = openSync(this.logFile, "a");
    const child = spawn(command, args, {
      env: { ...process.env, ...environment, [MARK]: this.executable },
      stdio: ["ignore", log, log],
    });
    closeSync(log);
    const [status, signal] = await once(child, "exit");
    return status ?? signal;
  }
}

/** A process may end at any moment while it is being looked at. */
function ifAlive(look: () => boolean): boolean {
  try {
    return look();
  } catch {
    return false;
  }
}
