import { FileText } from "lucide-react";
import { useTranslation } from "react-i18next";

interface NoDocumentsNoticeProps {
  title: string;
  searching: boolean;
}

export function NoDocumentsNotice({ title, searching }: NoDocumentsNoticeProps) {
  const { t } = useTranslation("extension");
  return (
    <div className="flex flex-col items-center py-10 text-center">
      <span className="mb-3 flex size-12 items-center justify-center rounded-full bg-ql-chip text-ql-muted">
        <FileText size={20} />
      </span>
      <p className="text-sm font-semibold text-ql-ink">{title}</p>
      <p className="mt-1 text-[13px] text-ql-muted">
        {t(searching ? "documents.emptyTrySearch" : "documents.emptyStartCapture")}
      </p>
    </div>
  );
}
