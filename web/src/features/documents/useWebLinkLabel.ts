import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentWebLink, resolveDocumentWebLink } from "@/service/permissionService";

/** The link reads as the one to view the document until the service grants the right to edit. */
export function useWebLinkLabel({ id, workspaceId }: DocumentRecord): string {
  const { t } = useTranslation("extension");
  const [manage, setManage] = useState(false);

  useEffect(() => {
    let current = true;
    setManage(false);
    void resolveDocumentWebLink(id, workspaceId).then((link) => {
      if (current) setManage(link.manage);
    });
    return () => {
      current = false;
    };
  }, [id, workspaceId]);

  const { labelKey, labelFallback } = documentWebLink(id, manage);
  return t(labelKey, labelFallback);
}
