import { useState } from "react";
import { useTranslation } from "react-i18next";

const FIELD_ID = "access-token";

export function DeveloperTokenField({ onSubmit }: { onSubmit(text: string): Promise<void> }) {
  const { t } = useTranslation("extension");
  const [text, setText] = useState("");
  const [submitting, setSubmitting] = useState(false);

  async function submit() {
    setSubmitting(true);
    await onSubmit(text);
    setText("");
    setSubmitting(false);
  }

  return (
    <div className="login-dev-paste">
      <label htmlFor={FIELD_ID}>{t("chrome.pasteToken")}</label>
      <textarea
        id={FIELD_ID}
        rows={4}
        spellCheck={false}
        autoComplete="off"
        placeholder="eyJhbGciOi…"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <button
        type="button"
        className="btn btn-secondary login-paste-btn"
        disabled={submitting || text.trim() === ""}
        onClick={submit}
      >
        {submitting ? "Connecting…" : "Sign in with token"}
      </button>
    </div>
  );
}
