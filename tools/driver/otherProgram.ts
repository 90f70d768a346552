import { type ChildProcess, spawn } from "node:child_process";
import { type Colour, colourOnScreen } from "./pictures";
import { waitFor } from "./waitFor";
import { DesktopWindow } from "./windows";

interface Looks {
  title: string;
  background: Colour;
  text: string;
  fontSize?: number;
}

const MARGIN = 48;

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
    const colours = ["-bg", hex(background), "-fg", "black"];
    // The text is wrapped as it is printed, which may be before the window has been maximised.
    const cells = `${Math.ceil(5200 / fontSize)}x${Math.ceil(1400 / fontSize)}`;
    const layout = ["-fa", "Mono", "-fs", `${fontSize}`, "-b", `${MARGIN}`, "-geometry", cells];
    const content = ["-T", title, "-hold", "-e", "printf", "%s", text];
    const terminal = spawn("xterm", [...colours, ...layout, ...content], { stdio: "ignore" });
    terminal.unref();
    const window = new OtherProgram(title, terminal);
    await window.maximize();
    await window.focus();
    await waitFor(`"${title}" to be painted all over the screen`, async () => {
      const { x, y } = await window.bounds();
      const margin = await colourOnScreen({ x: x + MARGIN / 2, y: y + MARGIN / 2 });
      return x === 0 && hex(margin) === hex(background);
    });
    return window;
  }

  async end(): Promise<void> {
    this.terminal.kill("SIGKILL");
    await this.waitUntilHidden();
  }
}
