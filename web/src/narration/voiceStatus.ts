/** How both pages word and picture the state of the microphone. */

export interface VoiceStatus {
  listening: boolean;
  hearing: boolean;
  permission?: string;
}

const SHORT_LABELS = new Map([
  ["denied", "Mic blocked"],
  ["unavailable", "No microphone"],
  ["silent", "No mic audio"],
]);

const SETTINGS_ADVICE = {
  windows: {
    denied:
      "Microphone blocked. Allow microphone access for desktop apps in Settings > Privacy & security > Microphone.",
    silent: "No audio from the microphone. Check Settings > Privacy & security > Microphone.",
  },
  macos: {
    denied:
      "Microphone blocked. Allow Quillora in System Settings > Privacy & Security > Microphone.",
    silent:
      "No audio from the microphone. Check System Settings > Privacy & Security > Microphone.",
  },
};

export function voiceVisualState({ listening, hearing }: VoiceStatus) {
  const live = listening && hearing;
  return { armed: listening, waves: live, liveLine: live };
}

export function voiceStatusText(
  { listening, hearing, permission }: VoiceStatus,
  platform: keyof typeof SETTINGS_ADVICE = /windows/i.test(navigator.userAgent)
    ? "windows"
    : "macos",
): string {
  if (permission === "unavailable") {
    return "No microphone found. Connect a microphone, then turn voice on again.";
  }
  if (!listening) return "Transcribe voice";
  if (hearing) return "Voice is on";
  if (permission === "denied" || permission === "silent") {
    return SETTINGS_ADVICE[platform][permission];
  }
  if (permission === "needed") return "Allow the microphone in the Quillora window.";
  return "Starting the microphone…";
}

export function voiceShortLabel(permission: string | undefined): string | null {
  return SHORT_LABELS.get(permission ?? "") ?? null;
}
