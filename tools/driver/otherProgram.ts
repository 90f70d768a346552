import { type ChildProcess, spawn } from "node:child_process";
import type { Colour } from "./pictures";
import { DesktopWindow } from "./windows";

interface Looks {
  title: string;
  background: Colour;
  text: string;
  fontSize?: number;
}

const hex = (colour: Colour) => `#${Buffer.from(colour).toString("hex")}`;

/** Somebody else's window, filling the screen, for the user to work in. */
export class OtherProgram extends DesktopWindow {
  private constructor(
    title: string,
    private readonly terminal: ChildProcess,
  ) {
    super(title);
  }

  static async show({ title, background, text, fontSize = 32 }: Looks): Promise<OtherProgram> {
    const looks = [
      "-T",
      title,
      "-bg",
      hex(background),
      "-fg",
      "black",
      "-fa",
      "Mono",
      "-fs",
      String(fontSize),
      "-b",
      "48",
    ];
    const terminal = spawn("xterm", [...looks, "-maximized", "-hold", "-e", "printf", "%s", text], {
      stdio: "ignore",
    });
    terminal.unref();
    const window = new OtherProgram(title, terminal);
    await window.maximize();
    await window.focus();
    return window;
  }

  async end(): Promise<void> {
    this.terminal.kill("SIGKILL");
    await this.waitUntilHidden();
  }
}
