import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useAppLogs } from "./useAppLogs";
import { useLogsShortcut } from "./useLogsShortcut";
import "./appLogs.css";

/** A viewer of the application log for support. Nothing of it shows until its shortcut is used. */
export function AppLogsPanel() {
  const { t } = useTranslation("extension");
  const [enabled, setEnabled] = useState(false);
  const [open, setOpen] = useState(false);
  const logs = useAppLogs(open);

  useLogsShortcut(() => {
    setEnabled(!enabled);
    setOpen(!enabled);
  });

  if (!enabled) return null;
  return (
    <div className="app-log-corner">
      {open && (
        <div className="app-log-panel" role="dialog" aria-label={t("settings.appLogs")}>
          <div className="app-log-header">
            <strong>{t("settings.appLogs")}</strong>
            <span className="app-log-hint">{t("chrome.logHint")}</span>
          </div>
          <div className="app-log-body">
            <pre>{logs.text || t(logs.loading ? "chrome.loading" : "chrome.noLogs")}</pre>
          </div>
          <div className="app-log-actions">
            <button type="button" onClick={logs.refresh}>
              {t("chrome.refresh")}
            </button>
            <button type="button" onClick={logs.copy}>
              {t("chrome.copy")}
            </button>
            <button type="button" onClick={logs.clear}>
              {t("chrome.clear")}
            </button>
            <button type="button" onClick={() => setOpen(false)}>
              {t("chrome.close")}
            </button>
          </div>
        </div>
      )}
      <button
        type="button"
        className="app-log-toggle"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {t(open ? "chrome.hideLogs" : "settings.appLogs")}
      </button>
    </div>
  );
}
