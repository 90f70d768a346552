import { User } from "lucide-react";
import { useTranslation } from "react-i18next";
import { guideDomain } from "./guideDomain";
import { formatCreationDate, isGenericCaptureDescription } from "./guideText";
import type { Guide } from "./useDocumentDetail";

export function GuideSummary({ document, steps, count }: Guide & { count: number }) {
  const { t } = useTranslation("extension");
  const { title, description, author, views, createdAt } = document;
  const domain = guideDomain(steps);

  return (
    <section className="rounded-xl border border-ql-line-2 bg-ql-surface p-4">
      <span className="rounded-md bg-ql-chip px-2 py-1 text-[10px] font-bold tracking-[.08em] text-ql-text-2">
        GUIDE
      </span>
      <h2 className="mt-2.5 break-words text-xl font-semibold leading-tight tracking-tight text-ql-ink">
        {title}
      </h2>
      {description && !isGenericCaptureDescription(description) && (
        <p className="mt-2 break-words text-sm text-ql-text-2">{description}</p>
      )}
      <p className="mt-2 text-[13px] text-ql-muted">
        {domain ? t("documents.stepsOnDomain", { count, domain }) : t("documents.steps", { count })}
      </p>
      <div className="mt-3 flex flex-wrap items-center gap-x-4 gap-y-1 border-t border-ql-line pt-3 text-xs text-ql-muted">
        <span className="flex items-center gap-1.5 font-medium text-ql-text-2">
          <User size={14} className="shrink-0" />
          {author.name || t("documents.unknownAuthor")}
        </span>
        <span>{t("documents.views", { count: views })}</span>
        <span>{formatCreationDate(createdAt)}</span>
      </div>
    </section>
  );
}
