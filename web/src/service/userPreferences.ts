import { cutText } from "@/support/cutText";
import { errorText } from "@/support/errorText";
import { asList, asRecord, asText, isRecord } from "@/support/values";
import { apiClient } from "./apiClient";
import { failureBody, messageOf } from "./apiError";
import { readBlobBytes } from "./blobBytes";
import { acceptedBody, objectData } from "./envelope";

export interface GuideVideoVoice {
  voice: string;
  language: string;
}

export interface GuideVideoVoiceOptions {
  voices: string[];
  languages: { code: string; label: string }[];
}

interface UserPreferences {
  /** The interface-language mode, as yet unchecked. */
  language?: string;
  guideVideoVoice?: GuideVideoVoice;
  guideVideoVoiceOptions?: GuideVideoVoiceOptions;
}

const PREFERENCES_PATH = "/user/preferences";
const MAX_FAILURE_TEXT_LENGTH = 300;
const NOT_SAVED = "The service did not save the preferences";

/** Null when the answer holds no preferences. */
export async function getUserPreferences(): Promise<UserPreferences | null> {
  return mapPreferences(objectData(await apiClient.get(PREFERENCES_PATH)));
}

/** Answers all the preferences as they now stand, or null when the service sent none back. */
export async function updateUserPreferences(
  changes: Pick<UserPreferences, "language" | "guideVideoVoice">,
): Promise<UserPreferences | null> {
  const body = acceptedBody(await apiClient.put(PREFERENCES_PATH, changes), NOT_SAVED);
  const answer = objectData(body);
  return mapPreferences(asRecord(answer).preferences);
}

export async function fetchGuideVideoVoicePreview(voice: string, language: string): Promise<Blob> {
  const audio = await apiClient
    .post("/user/guide-video-voice-preview", { voice, language }, { responseType: "blob" })
    .catch(async (error) => {
      throw new Error(await previewFailureText(error));
    });
  if (!(audio instanceof Blob)) throw new Error("Unexpected preview response");
  return audio;
}

/** The request asks for a blob, so the service's explanation arrives as one too. */
async function previewFailureText(error: unknown): Promise<string> {
  const body = failureBody(error);
  if (!(body instanceof Blob)) return errorText(error);
  const text = new TextDecoder().decode(await readBlobBytes(body));
  return messageInJson(text) ?? (cutText(text, MAX_FAILURE_TEXT_LENGTH) || "Preview failed");
}

function messageInJson(text: string): string | undefined {
  try {
    const body = asRecord(JSON.parse(text));
    const message = messageOf(body) ?? messageOf(body.error);
    return message?.trim() ? message : undefined;
  } catch {
    return undefined;
  }
}

/** Undefined unless both the voice and the language are there. */
export function asGuideVideoVoice(value: unknown): GuideVideoVoice | undefined {
  const voice = asText(asRecord(value).voice);
  const language = asText(asRecord(value).language);
  return voice && language ? { voice, language } : undefined;
}

function mapPreferences(value: unknown): UserPreferences | null {
  if (!isRecord(value)) return null;
  return {
    language: asText(value.language),
    guideVideoVoice: asGuideVideoVoice(value.guideVideoVoice),
    guideVideoVoiceOptions: mapVoiceOptions(value.guideVideoVoiceOptions),
  };
}

function mapVoiceOptions(options: unknown): GuideVideoVoiceOptions | undefined {
  if (!isRecord(options)) return undefined;
  return {
    voices: asList(options.voices).flatMap((voice) => asText(voice) || []),
    languages: asList(options.languages).flatMap((language) => {
      const code = asText(asRecord(language).code);
      return code ? { code, label: asText(asRecord(language).label) ?? code } : [];
    }),
  };
}
