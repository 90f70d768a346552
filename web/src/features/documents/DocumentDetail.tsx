import { ExternalLink } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { DocumentRecord } from "@/service/documentRecord";
import { Button } from "@/ui/Button";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { BackButton, TopBar } from "@/ui/TopBar";
import { GuideSteps } from "./GuideSteps";
import { GuideSummary } from "./GuideSummary";
import { GuideVideoPanel } from "./GuideVideoPanel";
import { openDocumentInBrowser } from "./openInBrowser";
import { useDocumentDetail } from "./useDocumentDetail";
import { useWebLinkLabel } from "./useWebLinkLabel";

interface DocumentDetailProps {
  document: DocumentRecord;
  onClose: () => void;
}

export function DocumentDetail({ document: given, onClose }: DocumentDetailProps) {
  const { t } = useTranslation("extension");
  const { document, steps, stepCount, loading, failed } = useDocumentDetail(given);
  const webLinkLabel = useWebLinkLabel(document);

  return (
    <>
      <TopBar>
        <BackButton onClick={onClose}>{t("documents.back")}</BackButton>
        <p
          title={document.title}
          className="min-w-0 flex-1 truncate text-sm font-semibold text-ql-ink"
        >
          {document.title}
        </p>
        <Button
          size="sm"
          className="shrink-0 gap-1.5 rounded-full px-3.5 [&_svg]:size-3.5"
          onClick={() => void openDocumentInBrowser(document)}
        >
          <ExternalLink />
          {webLinkLabel}
        </Button>
      </TopBar>
      {loading ? (
        <LoadingNotice className="flex-1">{t("documents.loadingDetails")}</LoadingNotice>
      ) : (
        <div className="min-h-0 flex-1 overflow-y-auto">
          <div className="mx-auto flex max-w-[920px] flex-col gap-4 p-4">
            <GuideSummary document={document} steps={steps} count={stepCount} />
            <GuideVideoPanel document={document} />
            {failed && (
              <p role="alert" className="text-center text-[13px] text-ql-danger">
                {t("documents.loadFailed")}
              </p>
            )}
            {!(failed && steps.length === 0) && <GuideSteps steps={steps} />}
          </div>
        </div>
      )}
    </>
  );
}
