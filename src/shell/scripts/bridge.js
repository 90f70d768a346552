/**
 * Gives the page the shell's page object, and answers the receiver of the shell's events.
 *
 * @param {(text: string) => Promise<string>} send
 * @param {Array<(shell: object) => void>} extensions
 */
// biome-ignore lint/correctness/noUnusedVariables: the shell uses this file as an expression
function connect(send, extensions) {
  const listeners = new Set();

  async function invoke(command, args) {
    const reply = JSON.parse(await send(JSON.stringify({ command, args })));
    if ("error" in reply) throw reply.error;
    return reply.value;
  }

  async function listen(event, handler) {
    const listener = { event, handler };
    // Known here first, since an event can overtake the reply.
    listeners.add(listener);
    try {
      await invoke("event/listen", { event });
    } catch (error) {
      listeners.delete(listener);
      throw error;
    }
    return () => {
      if (listeners.delete(listener)) invoke("event/unlisten", { event });
    };
  }

  const shell = Object.freeze({ invoke, listen });
  Object.defineProperty(window, "__QUILLORA_SHELL__", { value: shell });
  for (const extend of extensions) extend(shell);

  return function receive(text) {
    const { event, payload } = JSON.parse(text);
    for (const listener of [...listeners]) {
      try {
        if (listener.event === event) listener.handler(payload);
      } catch (error) {
        reportError(error);
      }
    }
  };
}
