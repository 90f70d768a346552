import { expect, it } from "vitest";
import { voiceStatusText } from "./voiceStatus";

it.each([
  [true, true, "unavailable", "windows", "No microphone found."],
  [false, false, "denied", "windows", "Transcribe voice"],
  [true, true, "silent", "windows", "Voice is on"],
  [true, false, "denied", "windows", "Microphone blocked. Allow microphone access for desktop"],
  [true, false, "silent", "macos", "No audio from the microphone. Check System Settings"],
  [true, false, "needed", "macos", "Allow the microphone in the Quillora window."],
  [true, false, "other", "macos", "Starting the microphone…"],
] as const)(
  "listening %s, hearing %s, permission %s on %s",
  (listening, hearing, permission, platform, beginning) => {
    expect(voiceStatusText({ listening, hearing, permission }, platform)).toContain(beginning);
  },
);
