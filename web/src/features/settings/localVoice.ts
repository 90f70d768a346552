import {
  asGuideVideoVoice,
  type GuideVideoVoice,
  type GuideVideoVoiceOptions,
} from "@/service/userPreferences";
import { readStoredJson, writeStoredText } from "@/support/localStore";

/** The narration settings as they stand when the service cannot be asked. */

const STORAGE_KEY = "quillora_local_guide_voice_prefs";
const DEFAULT_VOICE: GuideVideoVoice = { voice: "Skylar", language: "en" };

export const DEFAULT_VOICE_OPTIONS: GuideVideoVoiceOptions = {
  voices: [
    "Skylar",
    "Daniel",
    "Gemma",
    "Jacqueline",
    "Archie",
    "Parker",
    "Emma",
    "Lauren",
    "Corey",
    "Jameson",
  ],
  languages: [
    { code: "en", label: "English" },
    { code: "es", label: "Spanish" },
    { code: "fr", label: "French" },
    { code: "de", label: "German" },
    { code: "pt", label: "Portuguese" },
    { code: "it", label: "Italian" },
    { code: "ja", label: "Japanese" },
    { code: "zh", label: "Chinese" },
    { code: "ko", label: "Korean" },
    { code: "nl", label: "Dutch" },
    { code: "pl", label: "Polish" },
    { code: "ru", label: "Russian" },
  ],
};

export function readLocalVoice(): GuideVideoVoice {
  return asGuideVideoVoice(readStoredJson(STORAGE_KEY)) ?? DEFAULT_VOICE;
}

export function writeLocalVoice(voice: GuideVideoVoice): void {
  writeStoredText(STORAGE_KEY, JSON.stringify(voice));
}
