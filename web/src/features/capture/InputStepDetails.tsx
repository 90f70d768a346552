import { Check, Pen, X } from "lucide-react";
import { type KeyboardEvent, useState } from "react";
import { useTranslation } from "react-i18next";
import { type CapturedStep, captureStore } from "@/state/captureStore";
import { fieldNameOf, firstText } from "@/steps/eventRecord";
import { Input } from "@/ui/Input";

const LINE = "flex min-h-7 items-center gap-2 text-[13px] text-ql-ink";
const LABEL = "shrink-0 text-ql-muted";
const ICON_BUTTON = "shrink-0 rounded-sm p-1 text-ql-muted hover:bg-ql-chip hover:text-ql-ink";

/** The field that an input step filled, which can be renamed, and what was typed into it. */
export function InputStepDetails({ step: { id, eventData } }: { step: CapturedStep }) {
  const { t } = useTranslation("extension");
  const [editing, setEditing] = useState(false);
  const fieldName = fieldNameOf(eventData);
  const value = firstText(eventData.input_value, eventData.inputValue);

  function rename(name: string) {
    const renamed = { ...eventData, field_name: name, fieldName: name };
    captureStore.getState().updateStep(id, { eventData: renamed });
    setEditing(false);
  }

  return (
    <div>
      <div className={`group ${LINE}`}>
        <span className={LABEL}>{t("capture.fieldLabel")}</span>
        {editing ? (
          <FieldNameEditor name={fieldName} onSave={rename} onCancel={() => setEditing(false)} />
        ) : (
          <>
            <span className="truncate font-medium">{fieldName || t("capture.unnamedField")}</span>
            <button
              type="button"
              aria-label={t("capture.fieldNamePlaceholder")}
              className={`${ICON_BUTTON} opacity-0 focus-visible:opacity-100 group-hover:opacity-100`}
              onClick={() => setEditing(true)}
            >
              <Pen size={13} />
            </button>
          </>
        )}
      </div>
      {value && (
        <div className={LINE}>
          <span className={LABEL}>{t("capture.valueLabel")}</span>
          <span className="truncate font-medium" title={value}>
            {value}
          </span>
        </div>
      )}
    </div>
  );
}

interface FieldNameEditorProps {
  name: string;
  onSave: (name: string) => void;
  onCancel: () => void;
}

function FieldNameEditor({ name, onSave, onCancel }: FieldNameEditorProps) {
  const { t } = useTranslation("extension");
  const [draft, setDraft] = useState(name);

  function save() {
    if (draft.trim()) onSave(draft.trim());
  }

  function handleKey({ key }: KeyboardEvent) {
    if (key === "Enter") save();
    if (key === "Escape") onCancel();
  }

  return (
    <>
      <Input
        autoFocus
        className="h-7 max-w-[260px] px-2 py-0 text-[13px]"
        placeholder={t("capture.fieldNamePlaceholder")}
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
        onKeyDown={handleKey}
      />
      <button
        type="button"
        aria-label={t("common:actions.save")}
        className={ICON_BUTTON}
        onClick={save}
      >
        <Check size={14} />
      </button>
      <button
        type="button"
        aria-label={t("common:actions.cancel")}
        className={ICON_BUTTON}
        onClick={onCancel}
      >
        <X size={14} />
      </button>
    </>
  );
}
