import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import {
  type GuideVideoVoice,
  type GuideVideoVoiceOptions,
  getUserPreferences,
  updateUserPreferences,
} from "@/service/userPreferences";
import { useAuthStore } from "@/state/authStore";
import { errorText } from "@/support/errorText";
import type { SettingsFailure } from "./FailureBox";
import { DEFAULT_VOICE_OPTIONS, readLocalVoice, writeLocalVoice } from "./localVoice";
import { useVoiceSample } from "./useVoiceSample";

async function fetchPreferences() {
  try {
    return await getUserPreferences();
  } catch (error) {
    console.warn("[GuideVideoVoiceSettings] load failed, using fallback", error);
    return null;
  }
}

export function useGuideVideoVoice() {
  const { t } = useTranslation("extension");
  const signedIn = useAuthStore((state) => state.isAuthenticated);
  const playSample = useVoiceSample();
  const [voice, setVoice] = useState(readLocalVoice);
  const [options, setOptions] = useState<GuideVideoVoiceOptions>();
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  const [previewing, setPreviewing] = useState(false);
  const [failure, setFailure] = useState<SettingsFailure>();

  useEffect(() => {
    let current = true;

    async function load() {
      const preferences = signedIn ? await fetchPreferences() : null;
      if (!current) return;
      if (preferences?.guideVideoVoice) writeLocalVoice(preferences.guideVideoVoice);
      setVoice(preferences?.guideVideoVoice ?? readLocalVoice());
      setOptions(preferences ? preferences.guideVideoVoiceOptions : DEFAULT_VOICE_OPTIONS);
      setLoading(false);
    }

    setLoading(true);
    void load();
    return () => {
      current = false;
    };
  }, [signedIn]);

  async function save(guideVideoVoice: GuideVideoVoice) {
    setSaving(true);
    setFailure(undefined);
    try {
      const saved = await updateUserPreferences({ guideVideoVoice });
      if (saved?.guideVideoVoice) setVoice(saved.guideVideoVoice);
      if (saved?.guideVideoVoiceOptions) setOptions(saved.guideVideoVoiceOptions);
      toast.success(t("narration.saved"));
    } catch (error) {
      setFailure({ titleKey: "narration.saveFailed", message: errorText(error) });
    } finally {
      setSaving(false);
    }
  }

  function change(changes: Partial<GuideVideoVoice>) {
    const changed = { ...voice, ...changes };
    writeLocalVoice(changed);
    setVoice(changed);
    if (signedIn) void save(changed);
    else toast.success(t("narration.savedLocally", "Setting saved locally"));
  }

  async function preview() {
    setPreviewing(true);
    setFailure(undefined);
    try {
      await playSample(voice);
    } catch (error) {
      setFailure({ titleKey: "narration.previewFailed", message: errorText(error) });
    } finally {
      setPreviewing(false);
    }
  }

  return { signedIn, voice, options, loading, saving, previewing, failure, change, preview };
}
