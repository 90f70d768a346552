import { type PropsWithChildren, useEffect, useSyncExternalStore } from "react";
import { I18nextProvider } from "react-i18next";
import { i18n } from "@/i18n/i18n";
import { initUiLanguage, normalizeUiLanguageMode, setUiLanguageMode } from "@/i18n/uiLanguage";
import { getUserPreferences } from "@/service/userPreferences";
import { useAuthStore } from "@/state/authStore";

/** Applies the device's language, then the account's. A change rebuilds everything below. */
export function UiLanguageProvider({ children }: PropsWithChildren) {
  const language = useSyncExternalStore(onLanguageChanged, () => i18n.language);
  useEffect(() => void initUiLanguage(), []);
  useAccountLanguage();

  return (
    <I18nextProvider i18n={i18n}>
      <div key={language} className="contents">
        {children}
      </div>
    </I18nextProvider>
  );
}

function onLanguageChanged(listener: () => void): () => void {
  i18n.on("languageChanged", listener);
  return () => i18n.off("languageChanged", listener);
}

function useAccountLanguage(): void {
  const isAuthenticated = useAuthStore((state) => state.isAuthenticated);
  useEffect(() => {
    if (!isAuthenticated) return;
    let stale = false;
    getUserPreferences().then(
      (preferences) => {
        if (stale || !preferences) return;
        void setUiLanguageMode(normalizeUiLanguageMode(preferences.language));
      },
      // The device's choice stays.
      () => {},
    );
    return () => {
      stale = true;
    };
  }, [isAuthenticated]);
}
