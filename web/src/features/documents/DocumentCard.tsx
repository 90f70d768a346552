import type { TFunction } from "i18next";
import { Ellipsis, ExternalLink } from "lucide-react";
import { useTranslation } from "react-i18next";
import type { DocumentRecord } from "@/service/documentRecord";
import { Button } from "@/ui/Button";
import { DocumentIcon } from "@/ui/DocumentIcon";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from "@/ui/DropdownMenu";
import { formatCreationDate } from "./guideText";
import { openDocumentInBrowser } from "./openInBrowser";
import { useWebLinkLabel } from "./useWebLinkLabel";

interface DocumentCardProps {
  document: DocumentRecord;
  onChoose: () => void;
}

function metaLine({ steps, createdAt, views }: DocumentRecord, t: TFunction): string {
  const stepCount = typeof steps === "number" ? steps : steps.length;
  const counts = [
    t("documents.steps", { count: stepCount }),
    t("documents.views", { count: views }),
  ];
  return [counts[0], formatCreationDate(createdAt), counts[1]].filter(Boolean).join(" · ");
}

export function DocumentCard({ document, onChoose }: DocumentCardProps) {
  const { t } = useTranslation("extension");
  return (
    <div className="relative">
      <button
        type="button"
        className="flex w-full items-center gap-3 rounded-xl border border-ql-line-2 bg-ql-surface py-3 pl-3 pr-14 text-left outline-none transition-colors hover:border-ql-muted-2 focus-visible:border-ql-ink"
        onClick={onChoose}
      >
        <DocumentIcon document={document} className="size-10" />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-sm font-semibold text-ql-ink">{document.title}</span>
          <span className="mt-0.5 block truncate text-xs text-ql-muted">
            {metaLine(document, t)}
          </span>
        </span>
      </button>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button
            variant="ghost"
            size="icon-sm"
            aria-label={t("chrome.more")}
            className="absolute inset-y-0 right-3 my-auto text-ql-muted hover:bg-ql-chip"
          >
            <Ellipsis />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <WebLinkItem document={document} />
        </DropdownMenuContent>
      </DropdownMenu>
    </div>
  );
}

/** Exists only while the menu is open, so each opening asks anew for the right to edit. */
function WebLinkItem({ document }: { document: DocumentRecord }) {
  const label = useWebLinkLabel(document);
  return (
    <DropdownMenuItem onSelect={() => void openDocumentInBrowser(document)}>
      <ExternalLink size={16} />
      {label}
    </DropdownMenuItem>
  );
}
