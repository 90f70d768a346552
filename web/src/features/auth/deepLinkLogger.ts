import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { subscribe } from "@/bridge/events";

const DEEP_LINK_PREFIX = "quillora://";

/** The query holds the one-time sign-in code, which must never reach the log. */
function withoutQuery(link: string): string {
  return link.replace(/\?.*/s, "");
}

function logLinks(label: string, links: string[]): void {
  for (const link of links.filter((link) => link.startsWith(DEEP_LINK_PREFIX))) {
    void appendAppLog(`${label}: ${withoutQuery(link)}`);
  }
}

/** Only logs, for support: the native side acts on the links. Answers the function that stops it. */
export function startDeepLinkLogger(): () => void {
  let stopped = false;
  invoke("deep_link/get_current").then(
    (links) => {
      if (!stopped) logLinks("deep link at startup", links ?? []);
    },
    () => {},
  );
  const unsubscribe = subscribe("deep_link/new-url", (links) =>
    logLinks("deep link event (handled natively)", links),
  );
  return () => {
    stopped = true;
    unsubscribe();
  };
}
