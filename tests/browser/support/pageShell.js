// The shell object of a page in Chromium: every call goes on to the test's `ScriptedShell`.
(() => {
  const handlers = new Map();
  window.deliverShellEvent = (id, payload) => handlers.get(id)?.(payload);

  window.__QUILLORA_SHELL__ = {
    async invoke(command, args) {
      // Like the real bridge, this carries JSON only and fails with a plain text.
      const outcome = await window.invokeShell(command, JSON.parse(JSON.stringify(args)));
      return "failure" in outcome ? Promise.reject(outcome.failure) : outcome.answer;
    },

    async listen(event, handler) {
      const id = crypto.randomUUID();
      handlers.set(id, handler);
      await window.listenToShell(event, id);
      return () => handlers.delete(id);
    },
  };
})();
