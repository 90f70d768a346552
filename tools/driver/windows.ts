import type { Rectangle } from "./geometry";
import { run } from "./run";
import { waitFor } from "./waitFor";

const CLIENT_LINE = /^(?<id>\S+) +\S+ +\S+ (?<title>.*)$/gm;

/** A window as the window manager knows it, by its title. A hidden window is not known to it. */
export class DesktopWindow {
  constructor(readonly title: string) {}

  async isShown(): Promise<boolean> {
    return (await this.findId()) !== undefined;
  }

  async waitUntilShown(): Promise<void> {
    await this.id();
  }

  async waitUntilHidden(): Promise<void> {
    await waitFor(`the window "${this.title}" to go`, async () => !(await this.isShown()));
  }

  /** Without the frame. */
  async bounds(): Promise<Rectangle> {
    const report = await run("xwininfo", "-id", await this.id());
    const figure = (label: string) => Number(new RegExp(`${label}: +(-?\\d+)`).exec(report)?.[1]);
    return {
      x: figure("Absolute upper-left X"),
      y: figure("Absolute upper-left Y"),
      width: figure("Width"),
      height: figure("Height"),
    };
  }

  /** Such as "ABOVE" and "SKIP_TASKBAR". */
  async states(): Promise<string[]> {
    const report = await run("xprop", "-id", await this.id(), "_NET_WM_STATE");
    return report.match(/(?<=_NET_WM_STATE_)\w+/g) ?? [];
  }

  async hasFocus(): Promise<boolean> {
    return Number(await run("xdotool", "getwindowfocus")) === (await this.id());
  }

  async focus(): Promise<void> {
    await run("wmctrl", "-i", "-a", await this.id());
    await waitFor(`the window "${this.title}" to have the focus`, () => this.hasFocus());
  }

  async maximize(): Promise<void> {
    await run("wmctrl", "-i", "-r", await this.id(), "-b", "add,maximized_vert,maximized_horz");
  }

  /** Asks as the frame's close button does. */
  async close(): Promise<void> {
    await run("wmctrl", "-i", "-c", await this.id());
  }

  private id(): Promise<number> {
    return waitFor(`the window "${this.title}"`, () => this.findId());
  }

  private async findId(): Promise<number | undefined> {
    const clients = [...(await run("wmctrl", "-l")).matchAll(CLIENT_LINE)];
    const client = clients.find(({ groups }) => groups?.title === this.title);
    return client && Number(client.groups?.id);
  }
}
