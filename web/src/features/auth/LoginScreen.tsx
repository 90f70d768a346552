import { Settings } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { getWebBase } from "@/service/addresses";
import { DeveloperTokenField } from "./DeveloperTokenField";
import "./login.css";

interface LoginScreenProps {
  onLogin(): void;
  onCancel(): void;
  onPasteToken(text: string): Promise<void>;
  loggingIn: boolean;
  error: string | null;
}

export function LoginScreen({
  onLogin,
  onCancel,
  onPasteToken,
  loggingIn,
  error,
}: LoginScreenProps) {
  const { t } = useTranslation("extension");
  const [showDeveloperArea, setShowDeveloperArea] = useState(false);

  return (
    <main className="app login-screen">
      <div className="login-card">
        <div className="login-card-header">
          <p className="eyebrow">Quillora</p>
          <button
            type="button"
            className="login-dev-toggle-btn"
            title={t("chrome.devSettings")}
            aria-expanded={showDeveloperArea}
            onClick={() => setShowDeveloperArea(!showDeveloperArea)}
          >
            <Settings size={16} aria-hidden />
          </button>
        </div>
        <h1>{t("chrome.signInContinue")}</h1>
        <p className="subtitle">
          {t("chrome.loginSubtitle", { domain: new URL(getWebBase()).hostname })}
        </p>

        {error && (
          <p className="error-banner mt-4" role="alert">
            {error}
          </p>
        )}
        {showDeveloperArea && <DeveloperTokenField onSubmit={onPasteToken} />}

        <button type="button" className="btn btn-primary login-btn" onClick={onLogin}>
          {loggingIn ? "Open browser again" : "Log in with browser"}
        </button>
        {loggingIn && (
          <>
            <p className="login-waiting" role="status">
              Complete sign-in in your browser, then click Open Quillora Desktop. Only one Quillora
              Desktop app should be running.
            </p>
            <button type="button" className="login-cancel" onClick={onCancel}>
              Cancel
            </button>
          </>
        )}
      </div>
    </main>
  );
}
