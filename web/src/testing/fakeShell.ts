import type { CommandName, Commands } from "@/bridge/commands";
import type { ShellEventName, ShellEvents } from "@/bridge/events";
import type { ShellObject } from "@/bridge/shellObject";

type Answer<Name extends CommandName> = ReturnType<Commands[Name]>;
export type CommandHandlers = {
  [Name in CommandName]?: (
    ...args: Parameters<Commands[Name]>
  ) => Answer<Name> | Promise<Answer<Name>>;
};

/** The native side as a page's test needs it: scripted answers, recorded calls, events at will. */
export class FakeShell implements ShellObject {
  readonly calls: { command: string; args: object }[] = [];
  readonly log: string[] = [];
  private readonly listeners = new Map<string, Set<(payload: unknown) => void>>();
  private readonly handlers: CommandHandlers = {
    append_app_log: ({ message }) => {
      this.log.push(message);
      return null;
    },
    "event/emit": ({ event, payload }) => this.deliver(event, payload),
    "event/emit_to": () => null,
  };

  /** Adds or replaces answers. A handler fails its command by rejecting with a text. */
  answer(handlers: CommandHandlers): this {
    Object.assign(this.handlers, handlers);
    return this;
  }

  emit<Name extends ShellEventName>(event: Name, payload: ShellEvents[Name]): void {
    this.deliver(event, payload);
  }

  argsOf(command: CommandName): object[] {
    return this.calls.filter((call) => call.command === command).map((call) => call.args);
  }

  async invoke(command: string, args: object): Promise<unknown> {
    this.calls.push({ command, args });
    const handler = this.handlers[command as CommandName] as
      | ((args: object) => unknown)
      | undefined;
    return handler ? handler(args) : Promise.reject(`Command ${command} not found`);
  }

  async listen(event: string, handler: (payload: unknown) => void): Promise<() => void> {
    const handlers = this.listeners.get(event) ?? new Set();
    this.listeners.set(event, handlers.add(handler));
    return () => handlers.delete(handler);
  }

  private deliver(event: string, payload: unknown): null {
    for (const handler of [...(this.listeners.get(event) ?? [])]) handler(payload);
    return null;
  }
}

export function installFakeShell(handlers: CommandHandlers = {}): FakeShell {
  const shell = new FakeShell().answer(handlers);
  window.__QUILLORA_SHELL__ = shell;
  return shell;
}
