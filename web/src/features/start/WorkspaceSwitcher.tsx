import { Check, ChevronDown, Plus } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { Workspace } from "@/service/workspaceRecord";
import { Button } from "@/ui/Button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/ui/DropdownMenu";
import { CreateWorkspaceDialog } from "./CreateWorkspaceDialog";
import { useWorkspaces } from "./useWorkspaces";

export function WorkspaceSwitcher() {
  const { t } = useTranslation("extension");
  const { workspaces, current, switchTo, adoptCreated, reloadIfFailed } = useWorkspaces();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [initial = "W"] = current?.name ?? "";

  return (
    <>
      <DropdownMenu modal={false} onOpenChange={(open) => open && reloadIfFailed()}>
        <DropdownMenuTrigger asChild>
          <Button
            variant="ghost"
            data-testid="workspace-switcher"
            className="h-9 min-w-0 flex-1 gap-2.5 px-2 text-ql-ink hover:bg-ql-chip [&_svg]:size-4"
          >
            <span
              aria-hidden
              className="flex size-6 shrink-0 items-center justify-center rounded-full bg-ql-ink text-[11px] font-bold text-white"
            >
              {initial.toUpperCase()}
            </span>
            <span className="flex-1 truncate text-left">
              {current?.name || t("workspace.defaultName")}
            </span>
            <ChevronDown className="text-ql-muted" />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end" className="w-[16rem]">
          <DropdownMenuLabel>{t("chrome.workspaces")}</DropdownMenuLabel>
          <DropdownMenuSeparator />
          <div
            data-testid="workspace-list-scroll"
            className="max-h-[min(360px,50vh)] overflow-y-auto"
          >
            {workspaces.map((workspace) => (
              <WorkspaceItem
                key={workspace.id}
                workspace={workspace}
                isCurrent={workspace.id === current?.id}
                onSelect={() => void switchTo(workspace)}
              />
            ))}
          </div>
          <DropdownMenuSeparator />
          <DropdownMenuItem onSelect={() => setDialogOpen(true)}>
            <Plus size={16} />
            {t("chrome.createWorkspace")}
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <CreateWorkspaceDialog
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        onCreated={adoptCreated}
      />
    </>
  );
}

interface WorkspaceItemProps {
  workspace: Workspace;
  isCurrent: boolean;
  onSelect: () => void;
}

function WorkspaceItem({ workspace, isCurrent, onSelect }: WorkspaceItemProps) {
  const { t } = useTranslation("extension");
  const { name, memberCount } = workspace;
  return (
    <DropdownMenuItem aria-current={isCurrent} onSelect={onSelect}>
      <span className="w-4 shrink-0">{isCurrent && <Check size={16} />}</span>
      <span className="min-w-0">
        <span className="block truncate font-medium">{name}</span>
        <span className="block text-xs text-ql-muted">
          {t("workspace.members", { count: memberCount })}
        </span>
      </span>
    </DropdownMenuItem>
  );
}
