import { useTranslation } from "react-i18next";
import { scopeOf } from "./searchScope";
import type { Search } from "./searchStore";
import { useActiveWorkspaceName } from "./useActiveWorkspaceName";

export function ScopeSection({ search }: { search: Search }) {
  const { t } = useTranslation("extension");
  const { workspaces, selectedIds } = search;
  const scope = scopeOf(workspaces, selectedIds);
  const activeName = useActiveWorkspaceName(workspaces);
  const countKey = scope.kind === "all" ? "smartSearch.selectedAll" : "smartSearch.selectedCount";

  return (
    <section className="break-words rounded-lg border border-ql-line bg-ql-surface p-4 text-xs text-ql-muted">
      <h3 className="text-sm font-semibold text-ql-ink">{t("smartSearch.scopeTitle")}</h3>
      <p className="mb-2 mt-1">{t("smartSearch.scopeHelp")}</p>
      <div className="font-semibold">
        <CheckBox
          id="smart-search-all-workspaces"
          label={t("smartSearch.allAccessible")}
          checked={scope.kind === "all"}
          indeterminate={scope.kind === "narrowed"}
          onToggle={search.toggleAllWorkspaces}
        />
      </div>
      {search.workspacesLoaded && (
        <p className="pl-6">{t(countKey, { count: selectedIds.length })}</p>
      )}
      <div className="mt-2 border-t border-ql-line py-2 empty:hidden">
        {workspaces.map(({ id, name }) => (
          <CheckBox
            key={id}
            id={`smart-search-workspace-${id}`}
            label={name}
            checked={selectedIds.includes(id)}
            onToggle={() => search.toggleWorkspace(id)}
          />
        ))}
      </div>
      <p className="mt-1 border-t border-ql-line pt-3">
        {t("smartSearch.scopeFootnote", { name: activeName })}
      </p>
    </section>
  );
}

interface CheckBoxProps {
  id: string;
  label: string;
  checked: boolean;
  indeterminate?: boolean;
  onToggle: () => void;
}

function CheckBox({ id, label, checked, indeterminate = false, onToggle }: CheckBoxProps) {
  return (
    <label className="flex cursor-pointer items-start gap-2 py-1 text-[13px] leading-5 text-ql-ink">
      <input
        id={id}
        type="checkbox"
        checked={checked}
        onChange={onToggle}
        // This state has no attribute.
        ref={(box) => {
          if (box) box.indeterminate = indeterminate;
        }}
        className="mt-0.5 size-4 shrink-0 cursor-pointer accent-primary"
      />
      <span className="min-w-0">{label}</span>
    </label>
  );
}
