import i18next from "i18next";
import { initReactI18next } from "react-i18next";
import { systemLanguage } from "./systemLanguage";
import { translationTables } from "./translationTables";

export const i18n = i18next;

/** The lookup for code outside components. Keys name their namespace: "extension:nav.capture". */
export const t = i18n.t;

if (!i18n.isInitialized) {
  // Screen readers pronounce the page by this attribute.
  i18n.on("languageChanged", (language) => {
    document.documentElement.lang = language;
  });

  // The tables are bundled, so this completes before it returns.
  void i18n.use(initReactI18next).init({
    resources: translationTables,
    lng: systemLanguage(),
    fallbackLng: "en",
    ns: Object.keys(translationTables.en),
    defaultNS: "common",
    interpolation: { escapeValue: false },
    react: { useSuspense: false },
    showSupportNotice: false,
  });
}
