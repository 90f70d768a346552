import { useTranslation } from "react-i18next";
import { Badge } from "@/ui/Badge";
import { Button } from "@/ui/Button";
import { BackButton, TopBar } from "@/ui/TopBar";
import { PhaseBlock } from "./PhaseBlock";
import { ScopeSection } from "./ScopeSection";
import { SearchForm } from "./SearchForm";
import type { GuideActions } from "./SmartSearchGuideCard";
import { useSearch } from "./useSearch";

interface SmartSearchViewProps extends GuideActions {
  onBack: () => void;
}

export function SmartSearchView({ onBack, ...guideActions }: SmartSearchViewProps) {
  const { t } = useTranslation("extension");
  const search = useSearch();
  const canClear = search.outcome.phase !== "first" || search.text.trim() !== "";

  return (
    <div data-testid="shell-chat" className="flex h-full min-h-0 flex-col">
      <TopBar className="gap-2">
        <BackButton aria-label={t("nav.backToCapture")} onClick={onBack} />
        <h1 className="text-sm font-semibold">{t("nav.aiAssistant")}</h1>
        <Badge variant="secondary" className="px-2 text-[10px] tracking-wider text-ql-muted">
          BETA
        </Badge>
        {canClear && (
          <Button variant="secondary" size="sm" className="ml-auto" onClick={search.clear}>
            {t("smartSearch.clearChat")}
          </Button>
        )}
      </TopBar>

      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto max-w-[920px] p-5">
          <h2 className="text-[22px] font-semibold leading-tight tracking-tight text-ql-ink">
            {t("smartSearch.pageTitle")}
          </h2>
          <p className="mb-4 mt-1 text-[13px] text-ql-muted">{t("smartSearch.subtitle")}</p>
          <SearchForm search={search} />
          <div className="mt-5 grid grid-cols-[minmax(0,1fr)_minmax(0,2fr)] items-start gap-5">
            <ScopeSection search={search} />
            <PhaseBlock search={search} guideActions={guideActions} />
          </div>
        </div>
      </div>
    </div>
  );
}
