import { CircleAlert, Layers, type LucideIcon, SearchX, Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/ui/Button";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { SearchResults } from "./SearchResults";
import type { GuideActions } from "./SmartSearchGuideCard";
import type { Search } from "./searchStore";

interface PhaseBlockProps {
  search: Search;
  guideActions: GuideActions;
}

export function PhaseBlock({ search, guideActions }: PhaseBlockProps) {
  const { outcome } = search;
  return (
    <section className="break-words">
      {"answer" in outcome && (
        <p className="mb-4 whitespace-pre-wrap text-sm text-ql-text-2 empty:mb-0">
          {outcome.answer.summary}
        </p>
      )}
      {outcome.phase === "results" ? (
        <SearchResults guideIds={outcome.answer.guideIds} {...guideActions} />
      ) : (
        <PhaseNotice search={search} />
      )}
    </section>
  );
}

function PhaseNotice({ search }: { search: Search }) {
  const { t } = useTranslation("extension", { keyPrefix: "smartSearch" });
  const searchAll = <Remedy onClick={search.searchAllWorkspaces}>{t("searchAll")}</Remedy>;

  switch (search.outcome.phase) {
    case "loading":
      return <LoadingNotice>{t("loading")}</LoadingNotice>;
    case "nomatch":
      return (
        <Notice icon={SearchX} heading={t("noMatchHeading")} body={t("noMatchBody")}>
          {searchAll}
        </Notice>
      );
    case "empty":
      return (
        <Notice icon={Layers} heading={t("emptyScopeHeading")} body={t("emptyScopeBody")}>
          {searchAll}
        </Notice>
      );
    case "error":
      return (
        <Notice icon={CircleAlert} heading={t("errorBody")}>
          <Remedy onClick={search.retry}>{t("errorRetry")}</Remedy>
        </Notice>
      );
    default:
      return <Notice icon={Sparkles} heading={t("emptyHeading")} body={t("emptyBody")} />;
  }
}

interface NoticeProps {
  icon: LucideIcon;
  heading: string;
  body?: string;
  children?: ReactNode;
}

function Notice({ icon: Icon, heading, body, children }: NoticeProps) {
  return (
    <div role="status" className="flex flex-col items-center px-4 py-5 text-center">
      <span className="mb-3 flex size-12 items-center justify-center rounded-full bg-ql-chip text-ql-muted">
        <Icon size={20} />
      </span>
      <h3 className="text-sm font-semibold text-ql-ink">{heading}</h3>
      {body && <p className="mt-1 max-w-[360px] text-[13px] text-ql-muted">{body}</p>}
      {children}
    </div>
  );
}

function Remedy(props: { onClick: () => void; children: ReactNode }) {
  return <Button size="sm" className="mt-4" {...props} />;
}
