import { useTranslation } from "react-i18next";
import { mergeClassNames } from "@/ui/mergeClassNames";
import type { ShellView } from "./useShellNavigation";

const TABS: { view: ShellView; labelKey: string }[] = [
  { view: "capture", labelKey: "nav.capture" },
  { view: "documents", labelKey: "nav.documents" },
  { view: "chat", labelKey: "nav.aiAssistant" },
];

interface ShellTabsProps {
  current: ShellView;
  onChoose: (view: ShellView) => void;
}

export function ShellTabs({ current, onChoose }: ShellTabsProps) {
  const { t } = useTranslation("extension");
  return (
    <nav className="flex shrink-0 border-b border-ql-line bg-ql-surface">
      {TABS.map(({ view, labelKey }) => (
        <button
          key={view}
          type="button"
          aria-current={view === current ? "page" : undefined}
          className={mergeClassNames(
            "-mb-px h-11 min-w-0 flex-1 truncate border-b-2 px-3 text-sm -outline-offset-4 transition-colors",
            view === current
              ? "border-ql-accent font-bold text-ql-ink"
              : "border-transparent font-medium text-ql-muted hover:text-ql-ink",
          )}
          onClick={() => onChoose(view)}
        >
          {t(labelKey)}
        </button>
      ))}
    </nav>
  );
}
