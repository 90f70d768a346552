/** What the shell puts into the application's own pages before their scripts run. */
export interface ShellObject {
  /** Rejects with a plain text. */
  invoke(command: string, args: object): Promise<unknown>;
  /** Answers, once the shell knows of the listener, the function that removes it. */
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
}

declare global {
  interface Window {
    __QUILLORA_SHELL__?: ShellObject;
  }
}

/** The scheme under which the shell serves the pages where it cannot use an HTTP origin. */
export const SHELL_SCHEME = "quillora-app";

/** A press on an element that carries this attribute itself drags the window. */
export const dragRegion = { "data-shell-drag-region": "" } as const;

export function isDesktopShell(): boolean {
  return window.__QUILLORA_SHELL__ !== undefined;
}

export function shellObject(): ShellObject {
  const shell = window.__QUILLORA_SHELL__;
  if (!shell) throw new Error("This page is not running in the desktop shell");
  return shell;
}
