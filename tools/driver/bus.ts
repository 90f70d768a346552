import { createClient, type MessageBus } from "dbus-native";

const PROPERTIES = "org.freedesktop.DBus.Properties";
const CALL_TIMEOUT_MS = 20_000;

/** Without an address, the session bus. */
export function connectToBus(busAddress?: string): MessageBus {
  return createClient({ busAddress, plainValues: true, timeout: CALL_TIMEOUT_MS });
}

/** An object of another process on a D-Bus. */
export class BusObject {
  constructor(
    readonly bus: MessageBus,
    readonly owner: string,
    readonly path: string,
  ) {}

  /** `method` is the member's full name, with its interface in front. */
  async call<Answer>(method: string, signature?: string, ...body: unknown[]): Promise<Answer> {
    const [interfaceName, member] = splitMemberName(method);
    const { owner: destination, path } = this;
    return this.bus.invoke<Answer>({
      destination,
      path,
      interface: interfaceName,
      member,
      ...(signature && { signature, body }),
    });
  }

  get<Value>(property: string): Promise<Value> {
    return this.call(`${PROPERTIES}.Get`, "ss", ...splitMemberName(property));
  }
}

function splitMemberName(name: string): [string, string] {
  const dot = name.lastIndexOf(".");
  return [name.slice(0, dot), name.slice(dot + 1)];
}
