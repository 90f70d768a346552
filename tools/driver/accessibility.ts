import type { MessageBus } from "dbus-native";
import { BusObject, connectToBus } from "./bus";
import type { Point, Rectangle } from "./geometry";

type Reference = [owner: string, path: string];
type Filter<Item> = [items: Item[], match: number];

const ACCESSIBLE = "org.a11y.atspi.Accessible";
const COMPONENT = "org.a11y.atspi.Component";
const TEXT = "org.a11y.atspi.Text";
const REGISTRY: Reference = ["org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"];

const SCREEN_COORDINATES = 0;
const SCROLL_ANYWHERE = 6;
const STATE_ENABLED = 1 << 8;
const LINE_OR_CHILD = /[\n\ufffc]/;
const MATCH = { all: 1, any: 2 };
const READING_ORDER = 1;
const NO_LIMIT = 0;
const NO_FILTER: Filter<never> = [[], MATCH.all];
const ROLE_SET_WORDS = 4;

// AT-SPI's numbers for the roles that the driver tells apart.
const WEB_DOCUMENT_ROLE = 95;
export const IMAGE_ROLE = 27;
export const CONTROL_ROLES = Object.values({
  comboBox: 11,
  menuItem: 35,
  button: 43,
  toggleButton: 62,
  entry: 79,
});

export async function connectToAccessibilityBus(sessionBus: MessageBus): Promise<MessageBus> {
  const launcher = new BusObject(sessionBus, "org.a11y.Bus", "/org/a11y/bus");
  return connectToBus(await launcher.call<string>("org.a11y.Bus.GetAddress"));
}

/** One element of the tree that a screen reader sees. Its positions are in logical pixels. */
export class Accessible {
  private readonly object: BusObject;

  private constructor(bus: MessageBus, [owner, path]: Reference) {
    this.object = new BusObject(bus, owner, path);
  }

  /** The windows of all programs. */
  static async windows(bus: MessageBus): Promise<Accessible[]> {
    const programs = await new Accessible(bus, REGISTRY).children();
    // A program that has just ended may still be listed.
    const windows = programs.map((program) => program.children().catch(() => []));
    return (await Promise.all(windows)).flat();
  }

  name(): Promise<string> {
    return this.object.get(`${ACCESSIBLE}.Name`);
  }

  /** Only for an element that holds text. */
  async lines(): Promise<string[]> {
    const text = await this.object.call<string>(`${TEXT}.GetText`, "ii", 0, -1);
    return text.split(LINE_OR_CHILD).map((line) => line.trim());
  }

  async isEnabled(): Promise<boolean> {
    const [states = 0] = await this.object.call<number[]>(`${ACCESSIBLE}.GetState`);
    return (states & STATE_ENABLED) !== 0;
  }

  async bounds(): Promise<Rectangle> {
    type Extents = [number, number, number, number];
    const method = `${COMPONENT}.GetExtents`;
    const [x, y, width, height] = await this.object.call<Extents>(method, "u", SCREEN_COORDINATES);
    return { x, y, width, height };
  }

  async scrollIntoView(): Promise<void> {
    await this.object.call(`${COMPONENT}.ScrollTo`, "u", SCROLL_ANYWHERE);
  }

  /** What a click on that point would hit. */
  async elementAt({ x, y }: Point): Promise<Accessible> {
    const method = `${COMPONENT}.GetAccessibleAtPoint`;
    return this.resolve(await this.object.call(method, "iiu", x, y, SCREEN_COORDINATES));
  }

  equals(other: Accessible): boolean {
    return this.object.owner === other.object.owner && this.object.path === other.object.path;
  }

  /** The page inside a window. */
  async webDocument(): Promise<Accessible | undefined> {
    if ((await this.object.call(`${ACCESSIBLE}.GetRole`)) === WEB_DOCUMENT_ROLE) return this;
    // Only this way of asking crosses over into the web view's own process.
    const count = await this.object.get<number>(`${ACCESSIBLE}.ChildCount`);
    for (let index = 0; index < count; index++) {
      const child = await this.object.call<Reference>(`${ACCESSIBLE}.GetChildAtIndex`, "i", index);
      const document = await this.resolve(child).webDocument();
      if (document) return document;
    }
    return undefined;
  }

  descendantsWithRole(roles: number[]): Promise<Accessible[]> {
    const bits = new Int32Array(ROLE_SET_WORDS);
    for (const role of roles) bits[role >> 5] = (bits[role >> 5] ?? 0) | (1 << role);
    return this.descendants([[...bits], MATCH.any], NO_FILTER);
  }

  descendantsWithText(): Promise<Accessible[]> {
    return this.descendants(NO_FILTER, [["text"], MATCH.all]);
  }

  /** One call, where a walk through the tree would keep the page too busy to get on. */
  private async descendants(roles: Filter<number>, interfaces: Filter<string>) {
    // States, attributes, roles and interfaces, and whether to turn the rule around.
    const rule = [...NO_FILTER, ...NO_FILTER, ...roles, ...interfaces, false];
    const references = await this.object.call<Reference[]>(
      "org.a11y.atspi.Collection.GetMatches",
      "(aiia{ss}iaiiasib)uib",
      ...[rule, READING_ORDER, NO_LIMIT, true],
    );
    return references.map((reference) => this.resolve(reference));
  }

  private async children(): Promise<Accessible[]> {
    const references = await this.object.call<Reference[]>(`${ACCESSIBLE}.GetChildren`);
    return references.map((reference) => this.resolve(reference));
  }

  private resolve(reference: Reference): Accessible {
    return new Accessible(this.object.bus, reference);
  }
}
