import { formatDistanceToNow } from "date-fns";
import { ChevronRight } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentStepCount } from "@/steps/navigationSteps";
import { parseDate } from "@/support/dates";
import { Button } from "@/ui/Button";
import { DocumentIcon } from "@/ui/DocumentIcon";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { NoDocumentsNotice } from "@/ui/NoDocumentsNotice";

interface GuideListProps {
  guides: DocumentRecord[];
  failed: boolean;
  search: string;
  onOpen?: (id: string) => void;
}

interface RecentGuidesProps extends GuideListProps {
  loading: boolean;
  onViewAll?: () => void;
}

export function RecentGuides({ loading, onViewAll, ...list }: RecentGuidesProps) {
  const { t } = useTranslation("extension");
  return (
    <section>
      <div className="mb-2 flex items-center justify-between">
        <h2 className="text-sm font-semibold text-ql-ink">{t("start.recentGuides")}</h2>
        <Button
          variant="link"
          size="sm"
          className="h-6 gap-0.5 px-0 text-[13px] font-medium text-ql-link"
          onClick={onViewAll}
        >
          {t("start.viewAll")}
          <ChevronRight />
        </Button>
      </div>
      {loading ? (
        <LoadingNotice aria-busy>{t("start.loadingDocuments")}</LoadingNotice>
      ) : (
        <GuideList {...list} />
      )}
    </section>
  );
}

function GuideList({ guides, failed, search, onOpen }: GuideListProps) {
  const { t } = useTranslation("extension");
  const query = search.trim().toLowerCase();
  const matches = guides.filter((guide) => guide.title.toLowerCase().includes(query));

  // Guides shown before stay shown under the notice; without them, a failure must not read as
  // "No guides yet".
  const failure = failed && (
    <p role="alert" className="pb-3 text-center text-[13px] text-ql-danger">
      {t("start.loadFailed")}
    </p>
  );
  if (failure && guides.length === 0) return <div className="pt-10 pb-7">{failure}</div>;
  if (matches.length === 0) {
    const title = t(query ? "start.noSearchResults" : "start.noDocuments");
    return (
      <>
        {failure}
        <NoDocumentsNotice title={title} searching={query !== ""} />
      </>
    );
  }
  return (
    <>
      {failure}
      <ul className="divide-y divide-ql-line overflow-hidden rounded-xl border border-ql-line-2 bg-ql-surface">
        {matches.map((guide) => (
          <li key={guide.id} className="h-[74px]">
            <GuideRow guide={guide} onOpen={() => onOpen?.(guide.id)} />
          </li>
        ))}
      </ul>
    </>
  );
}

function GuideRow({ guide, onOpen }: { guide: DocumentRecord; onOpen: () => void }) {
  const { t } = useTranslation("extension");
  const edited = parseDate(guide.updatedAt);
  const details = [
    edited && t("start.lastEdited", { time: formatDistanceToNow(edited, { addSuffix: true }) }),
    t("start.stepCount", { count: documentStepCount(guide) }),
  ];

  return (
    <button
      type="button"
      className="flex size-full items-center gap-3 px-4 text-left outline-none transition-colors hover:bg-ql-chip focus-visible:bg-ql-chip"
      onClick={onOpen}
    >
      <DocumentIcon document={guide} />
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-semibold text-ql-ink">{guide.title}</span>
        <span className="mt-0.5 block truncate text-xs text-ql-muted">
          {details.filter(Boolean).join(" · ")}
        </span>
      </span>
      <ChevronRight size={16} className="shrink-0 text-ql-muted-2" />
    </button>
  );
}
