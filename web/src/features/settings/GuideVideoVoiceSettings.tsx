import { LoaderCircle, Mic, Volume2 } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/ui/Button";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/Select";
import { FailureBox } from "./FailureBox";
import { SettingsCard, SettingsHeading } from "./SettingsCard";
import { useGuideVideoVoice } from "./useGuideVideoVoice";

const VARIANT_LOOKS = {
  page: "",
  inline: "gap-4 rounded-lg p-6 shadow-sm",
};

interface GuideVideoVoiceSettingsProps {
  variant?: keyof typeof VARIANT_LOOKS;
}

function capitalised(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function GuideVideoVoiceSettings({ variant = "inline" }: GuideVideoVoiceSettingsProps) {
  const { t } = useTranslation("extension");
  const { signedIn, voice, options, loading, saving, previewing, failure, change, preview } =
    useGuideVideoVoice();

  if (loading) {
    return (
      // As high as the loaded card, so that the cards below it stay in place.
      <SettingsCard className="h-[196px] justify-center">
        <LoadingNotice aria-label={t("narration.loadingAria")}>
          {t("narration.loading")}
        </LoadingNotice>
      </SettingsCard>
    );
  }
  if (!options) return null;

  return (
    <SettingsCard className={VARIANT_LOOKS[variant]}>
      <SettingsHeading
        icon={<Mic size={16} />}
        title={t("narration.title")}
        description={t("narration.description")}
      />
      <div className="grid grid-cols-2 gap-3">
        <LabelledSelect
          label={t("narration.voiceLabel")}
          placeholder={t("narration.voicePlaceholder")}
          choices={options.voices.map((id) => ({ value: id, text: capitalised(id) }))}
          value={voice.voice}
          disabled={saving}
          onChange={(id) => change({ voice: id })}
        />
        <LabelledSelect
          label={t("narration.languageLabel")}
          placeholder={t("narration.languagePlaceholder")}
          choices={options.languages.map(({ code, label }) => ({
            value: code,
            text: t(`dashboard:editor.guideVideo.languages.${code}`, label),
          }))}
          value={voice.language}
          disabled={saving}
          onChange={(code) => change({ language: code })}
        />
      </div>
      <Button
        variant="outline"
        size="sm"
        className="self-start border-ql-line-2"
        disabled={saving || previewing}
        onClick={preview}
      >
        {previewing ? <LoaderCircle className="animate-spin" /> : <Volume2 />}
        {t("narration.playSample")}
      </Button>
      {!signedIn && (
        <p className="text-xs text-ql-muted">
          {t(
            "narration.localModeNotice",
            "Preferences saved locally. Sign in to sync across your account.",
          )}
        </p>
      )}
      {failure && <FailureBox {...failure} />}
    </SettingsCard>
  );
}

interface LabelledSelectProps {
  label: string;
  placeholder: string;
  choices: { value: string; text: string }[];
  value: string;
  disabled: boolean;
  onChange: (value: string) => void;
}

function LabelledSelect(props: LabelledSelectProps) {
  const { label, placeholder, choices, value, disabled, onChange } = props;
  const id = useId();
  // A choice that is no longer offered would leave the field blank instead of asking for one.
  const offered = choices.some((choice) => choice.value === value);

  return (
    <div className="min-w-0">
      <label htmlFor={id} className="mb-1.5 block text-xs font-medium text-ql-text-2">
        {label}
      </label>
      <Select value={offered ? value : ""} disabled={disabled} onValueChange={onChange}>
        <SelectTrigger id={id} className="border-ql-line-2">
          <SelectValue placeholder={placeholder} />
        </SelectTrigger>
        <SelectContent>
          {choices.map((choice) => (
            <SelectItem key={choice.value} value={choice.value}>
              {choice.text}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
    </div>
  );
}
