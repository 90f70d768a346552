import { isDeepStrictEqual } from "node:util";
import type { MessageBus } from "dbus-native";
import { Accessible, CONTROL_ROLES, IMAGE_ROLE } from "./accessibility";
import { centreOf, type Rectangle } from "./geometry";
import { clickAt, typeText } from "./input";
import { waitFor } from "./waitFor";
import { DesktopWindow } from "./windows";

/** A text stands for exactly that text. */
type Label = string | RegExp;

const fits = (label: Label, text: string) =>
  typeof label === "string" ? text === label : label.test(text);

/** A window that shows a page: read as a screen reader does, and used with the real pointer. */
export class PageWindow extends DesktopWindow {
  constructor(
    title: string,
    private readonly accessibilityBus: MessageBus,
  ) {
    super(title);
  }

  /** Waits for a line of text, or for the name of a control or an image. */
  async waitForText(label: Label): Promise<void> {
    await waitFor(`the text ${label} in "${this.title}"`, async () => {
      const texts = await this.readTexts();
      if (!texts.some((text) => fits(label, text))) throw new Error(`Saw: ${texts.join(" | ")}`);
      return true;
    });
  }

  async click(name: Label): Promise<void> {
    await clickAt(centreOf(await this.locate(name)));
  }

  async fill(name: Label, text: string): Promise<void> {
    await this.click(name);
    await typeText(text);
  }

  /** Where the images of that name are on the screen, scrolled out of view or not. */
  async imageBounds(name: Label): Promise<Rectangle[]> {
    const document = await this.document();
    const images = await findAll(document, name, [IMAGE_ROLE]);
    return Promise.all(images.map(async (image) => this.toPhysical(await image.bounds())));
  }

  /** Where the first control of that name is, once it is enabled, in view, uncovered and at rest. */
  locate(name: Label): Promise<Rectangle> {
    let lastBounds: Rectangle | undefined;
    return waitFor(`${name} to be within reach in "${this.title}"`, async () => {
      const document = await this.document();
      const [element] = await findAll(document, name, CONTROL_ROLES);
      if (!element) throw new Error("There is no such control");
      if (!(await element.isEnabled())) throw new Error("It is disabled");

      const bounds = await element.bounds();
      if (!element.equals(await document.elementAt(centreOf(bounds)))) {
        await element.scrollIntoView();
        throw new Error("It is covered or out of view");
      }
      const atRest = isDeepStrictEqual(bounds, lastBounds);
      lastBounds = bounds;
      return atRest && this.toPhysical(bounds);
    });
  }

  /** What the window shows now, as a person reads it. */
  async texts(): Promise<string[]> {
    return this.readTexts();
  }

  /** The lines of text and the names of the controls and images, as they are now. */
  async readTexts(): Promise<string[]> {
    const document = await this.document();
    const paragraphs = await document.descendantsWithText();
    const named = await document.descendantsWithRole([...CONTROL_ROLES, IMAGE_ROLE]);
    const texts = [...paragraphs.map((each) => each.lines()), ...named.map((each) => each.name())];
    // The page goes on changing while it is read.
    return (await Promise.all(texts.map((text) => text.catch(() => [])))).flat().filter(Boolean);
  }

  private async document(): Promise<Accessible> {
    if (!(await this.isShown())) throw new Error("The window is hidden");
    for (const window of await Accessible.windows(this.accessibilityBus)) {
      const document = (await window.name()) === this.title && (await window.webDocument());
      if (document) return document;
    }
    throw new Error("The window shows no page");
  }

  /** The page fills its window, so the ratio of their widths is the scale factor. */
  private async toPhysical({ x, y, width, height }: Rectangle): Promise<Rectangle> {
    const page = await (await this.document()).bounds();
    const scale = Math.round((await this.bounds()).width / page.width);
    return { x: x * scale, y: y * scale, width: width * scale, height: height * scale };
  }
}

async function findAll(document: Accessible, name: Label, roles: number[]): Promise<Accessible[]> {
  const elements = await document.descendantsWithRole(roles);
  const names = await Promise.all(elements.map((each) => each.name()));
  return elements.filter((_, index) => fits(name, names[index] ?? ""));
}
