import type { MessageBus } from "dbus-native";
import { connectToAccessibilityBus } from "./accessibility";
import { type Browser, readSignInLink } from "./browser";
import { connectToBus } from "./bus";
import type { Point } from "./geometry";
import { clickAt } from "./input";
import { PageWindow } from "./pageWindow";
import type { Program } from "./program";

/** Where the executable of a plain build looks for its service. */
export const SERVICE_PORT = 4817;

/** Somebody who knows the program's windows and its everyday moves, in English. */
export class User {
  readonly mainWindow: PageWindow;
  readonly bar: PageWindow;
  readonly viewer: PageWindow;

  private constructor(
    private readonly program: Program,
    private readonly browser: Browser,
    private readonly accessibilityBus: MessageBus,
  ) {
    this.mainWindow = new PageWindow("Quillora Desktop", accessibilityBus);
    this.bar = new PageWindow("Quillora Capture", accessibilityBus);
    this.viewer = new PageWindow("Screenshot", accessibilityBus);
  }

  static async sitDown(program: Program, browser: Browser): Promise<User> {
    const sessionBus = connectToBus();
    const accessibilityBus = await connectToAccessibilityBus(sessionBus);
    await sessionBus.close();
    return new User(program, browser, accessibilityBus);
  }

  leave(): Promise<void> {
    return this.accessibilityBus.close();
  }

  /** From the sign-in screen to the start screen. */
  async signIn(): Promise<void> {
    await this.mainWindow.click("Log in with browser");
    await this.program.followLink(await readSignInLink(await this.browser.nextAddress()));
    await this.mainWindow.waitForText("Start Capture");
  }

  async startCapture(): Promise<void> {
    await this.mainWindow.click("Start Capture");
    await this.mainWindow.waitUntilHidden();
  }

  /** Clicks, and goes on once the main page has the click's screenshot. */
  async makeStep(point: Point): Promise<void> {
    const arrival = "hasShot=true";
    const earlier = this.program.timesLogged(arrival);
    await clickAt(point);
    await this.program.waitForLog(arrival, earlier + 1);
  }

  /** From the bar to the finished guide in the main window. */
  async completeCapture(): Promise<void> {
    await this.bar.click("Stop and build guide");
    await this.waitForGuide();
  }

  async waitForGuide(): Promise<void> {
    await this.mainWindow.waitForText(/^Steps \(\d+\)$/i);
  }
}
