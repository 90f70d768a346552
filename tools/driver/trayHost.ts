import { defineInterface, type MessageBus, Variant } from "dbus-native";
import { BusObject, connectToBus } from "./bus";
import { waitFor } from "./waitFor";

const WATCHER = "org.kde.StatusNotifierWatcher";
const ITEM = "org.kde.StatusNotifierItem";
const MENU = "com.canonical.dbusmenu";

type MenuEntry = [id: number, properties: { label?: string }, children: MenuEntry[]];
type ToolTip = [iconName: string, icon: unknown, title: string, text: string];

/** The part of a desktop's panel that shows tray icons. It works the newest icon. */
export class TrayHost {
  private icon: BusObject | undefined;

  private constructor(private readonly bus: MessageBus) {}

  static async start(): Promise<TrayHost> {
    const host = new TrayHost(connectToBus());
    await host.bus.export("/StatusNotifierWatcher", host.watcher());
    await host.bus.ownName(WATCHER);
    return host;
  }

  stop(): Promise<void> {
    return this.bus.close();
  }

  async tooltip(): Promise<string> {
    const [, , title] = await (await this.item()).get<ToolTip>(`${ITEM}.ToolTip`);
    return title;
  }

  async click(): Promise<void> {
    await (await this.item()).call(`${ITEM}.Activate`, "ii", 0, 0);
  }

  async menuLabels(): Promise<(string | undefined)[]> {
    return (await entriesOf(await this.menu())).map(([, { label }]) => label);
  }

  async choose(label: string): Promise<void> {
    const menu = await this.menu();
    const entry = (await entriesOf(menu)).find(([, properties]) => properties.label === label);
    if (!entry) throw new Error(`The tray's menu has no "${label}"`);
    // A panel expects no answer either: an entry may end the program before it can give one.
    menu.call(`${MENU}.Event`, "isvu", entry[0], "clicked", new Variant("i", 0), 0).catch(() => {});
  }

  private watcher() {
    const register = ({ service }: { service: string }, { sender = "" }) => {
      // An icon names either its path or its owner.
      this.icon = service.startsWith("/")
        ? new BusObject(this.bus, sender, service)
        : new BusObject(this.bus, service, "/StatusNotifierItem");
    };
    return defineInterface({
      name: WATCHER,
      methods: { RegisterStatusNotifierItem: { in: { service: "s" }, handler: register } },
      properties: { IsStatusNotifierHostRegistered: { type: "b", access: "read", value: true } },
    });
  }

  private item(): Promise<BusObject> {
    return waitFor("a tray icon", async () => {
      const { icon } = this;
      // The icon of a program that has ended no longer answers.
      await icon?.get(`${ITEM}.Id`);
      return icon;
    });
  }

  private async menu(): Promise<BusObject> {
    const item = await this.item();
    return new BusObject(this.bus, item.owner, await item.get(`${ITEM}.Menu`));
  }
}

async function entriesOf(menu: BusObject): Promise<MenuEntry[]> {
  const layout = await menu.call<[number, MenuEntry]>(`${MENU}.GetLayout`, "iias", 0, 1, []);
  const [, [, , entries]] = layout;
  return entries;
}
