import { useCallback, useEffect, useState } from "react";
import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { t } from "@/i18n/i18n";
import { errorText } from "@/support/errorText";

const REFRESH_INTERVAL_MS = 1500;

/** The application log, read again and again while `open`. */
export function useAppLogs(open: boolean) {
  const [lines, setLines] = useState<string[]>([]);
  const [loading, setLoading] = useState(false);
  const text = lines.join("\n");

  const refresh = useCallback(async () => {
    setLoading(true);
    try {
      setLines(await invoke("get_app_logs"));
    } catch (error) {
      setLines([t("extension:chrome.failedLogs", { error: errorText(error) })]);
    }
    setLoading(false);
  }, []);

  useEffect(() => {
    if (!open) return;
    void refresh();
    const timer = setInterval(refresh, REFRESH_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [open, refresh]);

  async function copy() {
    try {
      await navigator.clipboard.writeText(text || "(empty)");
      await appendAppLog("Logs copied to clipboard");
    } catch {
      await appendAppLog("Copy to clipboard failed");
    }
    await refresh();
  }

  async function clear() {
    try {
      await invoke("clear_app_logs");
      await appendAppLog("Logs cleared");
    } catch (error) {
      await appendAppLog(`Clearing the logs failed: ${errorText(error)}`);
    }
    await refresh();
  }

  return { text, loading, refresh, copy, clear };
}
