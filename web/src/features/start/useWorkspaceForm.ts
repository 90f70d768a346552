import { useState } from "react";
import { toast } from "sonner";
import { t } from "@/i18n/i18n";
import type { Workspace } from "@/service/workspaceRecord";
import { workspaceService } from "@/service/workspaceService";

export const MIN_DESCRIPTION_LENGTH = 10;

function refusalOf(name: string, description: string): string | undefined {
  if (!name) return t("extension:workspace.nameRequired");
  if (description && description.length < MIN_DESCRIPTION_LENGTH) {
    return t("extension:workspace.descriptionMinLength", { min: MIN_DESCRIPTION_LENGTH });
  }
  return undefined;
}

/** The fields of a new workspace. They are kept until the service has created it. */
export function useWorkspaceForm(onCreated: (workspace: Workspace) => Promise<void>) {
  const [name, setName] = useState("");
  const [description, setDescription] = useState("");
  const [creating, setCreating] = useState(false);

  async function create() {
    const refusal = refusalOf(name.trim(), description.trim());
    if (refusal) {
      toast.error(refusal);
      return;
    }
    setCreating(true);
    try {
      const workspace = await workspaceService.createWorkspace({
        name: name.trim(),
        description: description.trim() || undefined,
      });
      setName("");
      setDescription("");
      toast.success(t("extension:workspace.createdSuccess"));
      await onCreated(workspace);
    } catch (error) {
      console.error("Failed to create workspace:", error);
    } finally {
      setCreating(false);
    }
  }

  return { name, setName, description, setDescription, creating, create };
}
