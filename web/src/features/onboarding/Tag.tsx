import { useOnboardingText } from "./onboardingTexts";

const TONES = {
  required: "required",
  optional: "optional",
  "rail.on": "on",
  "done.ready": "on",
};

export function Tag({ textKey }: { textKey: keyof typeof TONES }) {
  const text = useOnboardingText();
  return <span className={`ob-tag ob-tag-${TONES[textKey]}`}>{text(textKey)}</span>;
}
