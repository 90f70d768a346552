import { useTranslation } from "react-i18next";
import type { DocumentRecord } from "@/service/documentRecord";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { NoDocumentsNotice } from "@/ui/NoDocumentsNotice";
import { SearchField } from "@/ui/SearchField";
import { BackButton, TopBar } from "@/ui/TopBar";
import { DocumentCard } from "./DocumentCard";
import type { DocumentListState } from "./useDocumentList";

interface ResultsProps {
  list: DocumentListState;
  onChoose: (document: DocumentRecord) => void;
}

export function DocumentList({ list, onChoose, onBack }: ResultsProps & { onBack: () => void }) {
  const { t } = useTranslation("extension");
  return (
    <>
      <TopBar>
        <BackButton onClick={onBack}>{t("documents.capture")}</BackButton>
      </TopBar>
      <div className="mx-auto w-full max-w-[920px] px-4 py-3">
        <SearchField
          value={list.search}
          placeholder={t("documents.searchPlaceholder")}
          onChange={list.setSearch}
        />
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto flex max-w-[920px] flex-col gap-2 px-4 pb-4">
          <Results list={list} onChoose={onChoose} />
        </div>
      </div>
    </>
  );
}

function Results({ list, onChoose }: ResultsProps) {
  const { t } = useTranslation("extension");
  if (list.loading) return <LoadingNotice>{t("documents.loadingDocuments")}</LoadingNotice>;

  const failure = list.failed && (
    <p role="alert" className="py-6 text-center text-[13px] text-ql-danger">
      {t("start.loadFailed")}
    </p>
  );
  if (list.documents.length === 0) {
    if (failure) return failure;
    const searching = list.search !== "";
    const title = t(searching ? "documents.emptyNoResults" : "documents.emptyNoDocuments");
    return <NoDocumentsNotice title={title} searching={searching} />;
  }
  return (
    <>
      {failure}
      {list.documents.map((document) => (
        <DocumentCard key={document.id} document={document} onChoose={() => onChoose(document)} />
      ))}
    </>
  );
}
