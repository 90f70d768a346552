import { type ChildProcess, spawn } from "node:child_process";
import type { MessageBus } from "dbus-native";
import { Accessible, connectToAccessibilityBus } from "./accessibility";
import { BusObject, connectToBus } from "./bus";
import { centreOf, type Point } from "./geometry";
import { clickAt, rightClickAt } from "./input";
import { colourOnScreen } from "./pictures";
import { waitFor } from "./waitFor";
import { DesktopWindow } from "./windows";

const WATCHER = "org.kde.StatusNotifierWatcher";
const PANEL_TITLE = "gtk-sni-tray-standalone";
const MENU_ITEM_ROLE = 35;
/** Darker than the panel's grey, as the program's icon is in places. */
const DARK = 100;

/**
 * A real panel of a desktop's, at the bottom of the screen: it shows the tray icons side by side
 * from the left, each as wide as the panel is high, and opens their menus on a right click.
 */
export class TrayPanel {
  private readonly window = new DesktopWindow(PANEL_TITLE);

  private constructor(
    private readonly programs: ChildProcess[],
    private readonly bus: MessageBus,
    private readonly accessibilityBus: MessageBus,
  ) {}

  static async start(): Promise<TrayPanel> {
    const bus = connectToBus();
    const watcher = spawn("status-notifier-watcher", [], { stdio: "ignore" });
    const daemon = new BusObject(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    await waitFor("the tray watcher", () =>
      daemon.call<boolean>("org.freedesktop.DBus.NameHasOwner", "s", WATCHER),
    );
    const host = spawn(PANEL_TITLE, ["--bottom"], { stdio: "ignore" });
    const panel = new TrayPanel([watcher, host], bus, await connectToAccessibilityBus(bus));
    await panel.window.waitUntilShown();
    return panel;
  }

  async stop(): Promise<void> {
    for (const program of this.programs.reverse()) program.kill();
    await this.window.waitUntilHidden();
    await this.accessibilityBus.close();
    await this.bus.close();
  }

  /** As the watcher lists them. */
  registeredIcons(): Promise<string[]> {
    const watcher = new BusObject(this.bus, WATCHER, "/StatusNotifierWatcher");
    return watcher.get<string[]>(`${WATCHER}.RegisteredStatusNotifierItems`);
  }

  async iconAt(index: number): Promise<Point> {
    const { x, y, height } = await this.window.bounds();
    return { x: Math.round(x + height * (index + 0.5)), y: Math.round(y + height / 2) };
  }

  /** Whether the panel paints a dark picture there, as it does the program's icon. */
  async showsIcon(index: number): Promise<boolean> {
    const { x, y } = await this.iconAt(index);
    for (const offset of [-8, -4, 0, 4, 8]) {
      const colour = await colourOnScreen({ x: x + offset, y: y + offset });
      if (colour.every((channel) => channel < DARK)) return true;
    }
    return false;
  }

  async click(index: number): Promise<void> {
    await clickAt(await this.iconAt(index));
  }

  async openMenu(index: number): Promise<void> {
    await rightClickAt(await this.iconAt(index));
  }

  /** An entry of the open menu, found as a screen reader finds it. */
  async choose(label: string): Promise<void> {
    const entry = await waitFor(`"${label}" in a tray menu`, async () => {
      for (const window of await Accessible.windows(this.accessibilityBus)) {
        for (const item of await window.descendantsWithRole([MENU_ITEM_ROLE]).catch(() => [])) {
          if ((await item.name()) === label) return item;
        }
      }
      return undefined;
    });
    await clickAt(centreOf(await entry.bounds()));
  }
}
