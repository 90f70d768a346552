import { type FormEvent, useId } from "react";
import { useTranslation } from "react-i18next";
import type { Workspace } from "@/service/workspaceRecord";
import { Button } from "@/ui/Button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/ui/Dialog";
import { Input } from "@/ui/Input";
import { Textarea } from "@/ui/Textarea";
import { MIN_DESCRIPTION_LENGTH, useWorkspaceForm } from "./useWorkspaceForm";

interface CreateWorkspaceDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onCreated: (workspace: Workspace) => Promise<void>;
}

export function CreateWorkspaceDialog({
  open,
  onOpenChange,
  onCreated,
}: CreateWorkspaceDialogProps) {
  const { t } = useTranslation("extension");
  const nameId = useId();
  const descriptionId = useId();
  const form = useWorkspaceForm((workspace) => {
    onOpenChange(false);
    return onCreated(workspace);
  });

  function submit(event: FormEvent) {
    event.preventDefault();
    void form.create();
  }

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{t("chrome.createWorkspace")}</DialogTitle>
          <DialogDescription>{t("dashboard:chrome.createWorkspaceBody")}</DialogDescription>
        </DialogHeader>
        <form className="flex flex-col gap-2" onSubmit={submit}>
          <label htmlFor={nameId} className="text-sm font-medium">
            {t("chrome.name")}
          </label>
          <Input
            id={nameId}
            value={form.name}
            placeholder={t("chrome.myWorkspace")}
            onChange={(event) => form.setName(event.target.value)}
          />
          <label htmlFor={descriptionId} className="mt-2 text-sm font-medium">
            {t("workspace.descriptionLabel", { min: MIN_DESCRIPTION_LENGTH })}
          </label>
          <Textarea
            id={descriptionId}
            rows={3}
            value={form.description}
            placeholder={t("chrome.describeWorkspace")}
            onChange={(event) => form.setDescription(event.target.value)}
          />
          <DialogFooter className="mt-2">
            <Button
              type="button"
              variant="outline"
              disabled={form.creating}
              onClick={() => onOpenChange(false)}
            >
              {t("common:actions.cancel")}
            </Button>
            <Button type="submit" disabled={form.creating}>
              {form.creating ? t("workspace.creating") : t("workspace.createButton")}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
