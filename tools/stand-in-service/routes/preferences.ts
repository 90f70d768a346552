import type { Library } from "../library";
import { fileReply, success } from "../reply";
import type { Routes } from "../request";
import { sampleVoice } from "../samples";
import { oneOf, optional, record } from "../shape";

const VOICES = ["Skylar", "Daniel", "Gemma", "Archie"];
const LANGUAGES = [
  { code: "en", label: "English" },
  { code: "es", label: "Spanish" },
  { code: "fr", label: "French" },
  { code: "de", label: "German" },
];

const voiceChoice = record({
  voice: oneOf(...VOICES),
  language: oneOf(...LANGUAGES.map(({ code }) => code)),
});
const changes = record({
  language: optional(oneOf("auto", "en", "de")),
  guideVideoVoice: optional(voiceChoice),
});

export function preferenceRoutes({ contents }: Library) {
  const preferences = () => ({
    ...contents.preferences,
    guideVideoVoiceOptions: { voices: VOICES, languages: LANGUAGES },
  });

  return {
    "GET /api/user/preferences": () => success(preferences()),

    "PUT /api/user/preferences": (request) => {
      Object.assign(contents.preferences, request.json(changes));
      return success({ preferences: preferences() });
    },

    "POST /api/user/guide-video-voice-preview": (request) => {
      request.json(voiceChoice);
      return fileReply("audio/wav", sampleVoice());
    },
  } satisfies Routes;
}
