/** What a burst of texts did on one screen. */
export interface Burst {
  sent: number;
  /** Came back through an event as they were sent, and in order: a half of a pair as U+FFFD. */
  echoed: number;
  /** Refused by the shell; the first few of its error texts. */
  refused: number;
  refusals: string[];
  /** Came back changed, out of order, or more often than they were sent. */
  altered: number;
  /** A quarter of the texts, written into the log one by one. */
  logWritten: number;
  /** Of them, those that the log answered as they were written, in order, among its other lines. */
  logAnswered: number;
  milliseconds: number;
}

/** Replies in flight at once, as when several parts of a page call the shell together. */
const CONCURRENT_CALLS = 16;
/** An event may come after the reply to the call that emitted it; never much later. */
const ECHO_PATIENCE_MS = 30_000;
const SHOWN_REFUSALS = 3;

/**
 * A script for the inspector: the page sends each text to itself through an event and writes a
 * quarter of them into the log, then asks for the whole log. So every text goes through the
 * bridge as an argument, in an event and, for the log, in an answer.
 */
export function burstScript(texts: string[]): string {
  return `
    const texts = ${JSON.stringify(texts)};
    const shell = window.__QUILLORA_SHELL__;
    const began = performance.now();
    const arrived = [];
    const stop = await shell.listen("hostile-echo", (payload) => arrived.push(payload));
    const outcomes = [];
    for (let first = 0; first < texts.length; first += ${CONCURRENT_CALLS}) {
      const calls = texts.slice(first, first + ${CONCURRENT_CALLS}).map((payload) =>
        shell.invoke("event/emit", { event: "hostile-echo", payload }).then(() => null, String));
      outcomes.push(...(await Promise.all(calls)));
    }
    const expected = texts.filter((_, index) => outcomes[index] === null);
    const deadline = performance.now() + ${ECHO_PATIENCE_MS};
    while (arrived.length < expected.length && performance.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    stop();
    // The shell reads a half of a surrogate pair, which JSON can only escape, as U+FFFD.
    const whole = expected.filter((text, index) => arrived[index] === text.toWellFormed()).length;
    // The log writes a control character escaped, so that each line stays one line.
    const named = { "\\n": "\\\\n", "\\r": "\\\\r", "\\t": "\\\\t" };
    const asLogged = (text) => text.toWellFormed().replace(/[\\x00-\\x1f\\x7f-\\x9f]/g, (control) =>
      named[control] ?? \`\\\\x\${control.charCodeAt(0).toString(16).padStart(2, "0")}\`);
    const written = texts.filter((_, index) => index % 4 === 0);
    const logged = [];
    for (const message of written) {
      await shell.invoke("append_app_log", { message }).then(
        () => logged.push(asLogged(message)),
        () => {},
      );
    }
    let logAnswered = 0;
    for (const line of await shell.invoke("get_app_logs")) {
      if (line.replace(/^\\[\\d+\\] \\[ui\\] /, "") === logged[logAnswered]) logAnswered += 1;
    }
    const refusals = outcomes.filter((outcome) => outcome !== null);
    return {
      sent: texts.length,
      echoed: whole,
      refused: refusals.length,
      refusals: [...new Set(refusals)].slice(0, ${SHOWN_REFUSALS}),
      altered: Math.max(expected.length, arrived.length) - whole,
      logWritten: written.length,
      logAnswered,
      milliseconds: Math.round(performance.now() - began),
    };`;
}
