import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import type { MessageBus } from "dbus-native";
import { BusObject, connectToBus } from "../../../tools/driver/bus";

const SECRET_SERVICE = "org.freedesktop.secrets";
const SERVICE_PATH = "/org/freedesktop/secrets";
const SERVICE_INTERFACE = "org.freedesktop.Secret.Service";
/** Every call by which a program can look for a secret. */
const METHODS = ["OpenSession", "SearchItems", "Unlock", "GetSecrets", "ReadAlias"];

/**
 * A session bus of its own, on which no Secret Service runs nor can be started, as on a desktop
 * without a keyring. The program still reaches the desktop's accessibility bus.
 */
export class BusWithoutKeyring {
  protected constructor(
    private readonly daemon: ChildProcess,
    readonly address: string,
  ) {}

  static async start(folder: string): Promise<BusWithoutKeyring> {
    const { daemon, address } = await startBus(folder);
    return new BusWithoutKeyring(daemon, address);
  }

  /** What a program needs to run on this bus and still be seen by the driver. */
  async environment(): Promise<NodeJS.ProcessEnv> {
    const desktopBus = connectToBus();
    const launcher = new BusObject(desktopBus, "org.a11y.Bus", "/org/a11y/bus");
    const accessibility = await launcher.call<string>("org.a11y.Bus.GetAddress");
    await desktopBus.close();
    return { DBUS_SESSION_BUS_ADDRESS: this.address, AT_SPI_BUS_ADDRESS: accessibility };
  }

  async stop(): Promise<void> {
    const ended = once(this.daemon, "exit");
    this.daemon.kill();
    await ended;
  }
}

async function startBus(folder: string): Promise<{ daemon: ChildProcess; address: string }> {
  const socket = join(folder, "own-bus");
  const config = join(folder, "own-bus.conf");
  writeFileSync(
    config,
    `<busconfig><type>session</type><listen>unix:path=${socket}</listen><auth>EXTERNAL</auth>
    <policy context="default"><allow send_destination="*"/><allow receive_sender="*"/>
    <allow own="*"/></policy></busconfig>`,
  );
  const daemon = spawn("dbus-daemon", ["--nofork", `--config-file=${config}`, "--print-address"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const [printed] = await once(daemon.stdout, "data");
  return { daemon, address: String(printed).trim() };
}

/**
 * A bus of its own, on which a Secret Service owns its name, takes every call and answers none,
 * as a keyring does that hangs. The desktop's own keyring cannot be made to do that: once a call
 * to it has been cancelled, it is not asked again.
 */
export class SilentKeyring extends BusWithoutKeyring {
  private constructor(
    daemon: ChildProcess,
    private readonly service: MessageBus,
    address: string,
  ) {
    super(daemon, address);
  }

  static override async start(folder: string): Promise<SilentKeyring> {
    const { daemon, address } = await startBus(folder);
    const service = connectToBus(address);
    await service.requestName(SECRET_SERVICE, 0);
    for (const method of METHODS) {
      service.setMethodCallHandler(SERVICE_PATH, SERVICE_INTERFACE, method, [
        () => new Promise(() => {}),
        "",
      ]);
    }
    return new SilentKeyring(daemon, service, address);
  }

  override async stop(): Promise<void> {
    await this.service.close();
    await super.stop();
  }
}

/** Takes the keyring's requests to ask for its password, and never asks: the user is away. */
export class SilentPrompter {
  private constructor(private readonly bus: MessageBus) {}

  static async start(): Promise<SilentPrompter> {
    const bus = connectToBus();
    await bus.requestName("org.gnome.keyring.SystemPrompter", 0);
    for (const method of ["BeginPrompting", "PerformPrompt", "StopPrompting"]) {
      bus.setMethodCallHandler(
        "/org/gnome/keyring/Prompter",
        "org.gnome.keyring.internal.Prompter",
        method,
        [() => new Promise(() => {}), ""],
      );
    }
    return new SilentPrompter(bus);
  }

  stop(): Promise<void> {
    return this.bus.close();
  }
}
