import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { DocumentDetail } from "./DocumentDetail";
import { DocumentList } from "./DocumentList";
import { useDocumentList } from "./useDocumentList";
import { useShownDocument } from "./useShownDocument";

interface DocumentsViewProps {
  documentIdToLoad?: string;
  onDocumentLoaded: () => void;
  onDocumentClosed: () => void;
  onBackToCapture: () => void;
}

export function DocumentsView({
  documentIdToLoad,
  onDocumentLoaded,
  onDocumentClosed,
  onBackToCapture,
}: DocumentsViewProps) {
  const { t } = useTranslation("extension");
  const list = useDocumentList(Boolean(documentIdToLoad));
  const { document, loading, setDocument } = useShownDocument(documentIdToLoad, {
    onLoaded: onDocumentLoaded,
    onFailed() {
      // The list comes instead of the guide, which must not look like a choice of the user's.
      toast.error(t("documents.openFailed"));
      onDocumentClosed();
      void list.load();
    },
  });

  function closeDocument() {
    setDocument(undefined);
    onDocumentClosed();
  }

  function face() {
    if (loading) {
      return <LoadingNotice className="flex-1">{t("documents.loadingDocument")}</LoadingNotice>;
    }
    if (document) {
      return <DocumentDetail key={document.id} document={document} onClose={closeDocument} />;
    }
    return <DocumentList list={list} onChoose={setDocument} onBack={onBackToCapture} />;
  }

  return (
    <div data-testid="shell-documents" className="flex h-full flex-col bg-ql-bg">
      {face()}
    </div>
  );
}
