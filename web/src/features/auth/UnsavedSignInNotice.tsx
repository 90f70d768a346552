import { HardDrive } from "lucide-react";
import { useTranslation } from "react-i18next";

interface UnsavedSignInNoticeProps {
  reason: string | null;
}

/** Says, for as long as it holds, that the next start will find nobody signed in, and why. */
export function UnsavedSignInNotice({ reason }: UnsavedSignInNoticeProps) {
  const { t } = useTranslation("extension");
  if (!reason) return null;
  return (
    <div
      role="alert"
      className="mx-4 my-3 flex shrink-0 items-start gap-2.5 rounded-xl border border-ql-line bg-ql-warn-soft px-4 py-3 text-[13px] text-ql-ink"
    >
      <HardDrive size={18} className="mt-px shrink-0 text-ql-warn-strong" aria-hidden />
      <p className="min-w-0">{t("chrome.signInUnsaved", { reason })}</p>
    </div>
  );
}
