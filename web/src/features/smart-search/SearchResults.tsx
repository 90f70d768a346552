import { useTranslation } from "react-i18next";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { type GuideActions, SmartSearchGuideCard } from "./SmartSearchGuideCard";
import { useGuide } from "./useGuide";

export function SearchResults({ guideIds, ...actions }: GuideActions & { guideIds: string[] }) {
  const { t } = useTranslation("extension");
  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-wrap items-baseline justify-between gap-x-3">
        <h3 className="text-sm font-semibold text-ql-ink">{t("smartSearch.matchingGuides")}</h3>
        <p role="status" className="text-xs text-ql-muted">
          {t("smartSearch.resultCount", { count: guideIds.length })} ·{" "}
          {t("smartSearch.sortedByRelevance")}
        </p>
      </div>
      {guideIds.map((id) => (
        <Result key={id} id={id} {...actions} />
      ))}
      <p className="text-xs text-ql-muted">{t("smartSearch.resultsNote")}</p>
    </div>
  );
}

function Result({ id, ...actions }: GuideActions & { id: string }) {
  const { t } = useTranslation("extension");
  const guide = useGuide(id);
  if (guide === "error") return null;
  if (guide !== "loading") return <SmartSearchGuideCard guide={guide} {...actions} />;
  return (
    <LoadingNotice aria-busy className="rounded-lg border border-ql-line bg-ql-surface py-14">
      {t("teachMe.loadingGuide")}
    </LoadingNotice>
  );
}
