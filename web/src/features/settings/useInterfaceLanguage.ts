import { useEffect } from "react";
import { createStore, useStore } from "zustand";
import { normalizeUiLanguageMode, setUiLanguageMode, type UiLanguageMode } from "@/i18n/uiLanguage";
import { getUserPreferences, updateUserPreferences } from "@/service/userPreferences";
import { useAuthStore } from "@/state/authStore";
import { keptAcrossRebuild } from "@/state/keptAcrossRebuild";
import { errorText } from "@/support/errorText";
import type { SettingsFailure } from "./FailureBox";

interface LanguageChoice {
  mode: UiLanguageMode;
  /** The signed-in state for which the mode was loaded. */
  loadedSignedIn?: boolean;
  saving: boolean;
  failure?: SettingsFailure;
}

// Applying a mode rebuilds this section while the save is still on its way. Were it to load anew,
// it would find the former mode at the service and apply that again.
const useChoiceStore = keptAcrossRebuild(() =>
  createStore<LanguageChoice>(() => ({ mode: "auto", saving: false })),
);

export function useInterfaceLanguage() {
  const signedIn = useAuthStore((state) => state.isAuthenticated);
  const store = useChoiceStore();
  const { mode, loadedSignedIn, saving, failure } = useStore(store);
  const loading = loadedSignedIn !== signedIn;

  useEffect(() => {
    if (!loading) return;
    let current = true;

    async function applyServiceMode(): Promise<UiLanguageMode> {
      const serviceMode = normalizeUiLanguageMode((await getUserPreferences())?.language);
      if (current) await setUiLanguageMode(serviceMode);
      return serviceMode;
    }

    async function load() {
      const loaded = signedIn ? await applyServiceMode().catch(() => undefined) : undefined;
      if (current) store.setState({ mode: loaded ?? "auto", loadedSignedIn: signedIn });
    }

    void load();
    return () => {
      current = false;
    };
  }, [store, loading, signedIn]);

  async function choose(chosen: UiLanguageMode) {
    if (chosen === mode || saving) return;
    store.setState({ mode: chosen, saving: true, failure: undefined });
    try {
      await setUiLanguageMode(chosen);
      if (signedIn) await updateUserPreferences({ language: chosen });
    } catch (error) {
      const titleKey = "settings.interfaceLanguage.saveFailed";
      store.setState({ mode, failure: { titleKey, message: errorText(error) } });
    } finally {
      store.setState({ saving: false });
    }
  }

  return { mode, loading, saving, failure, choose };
}
