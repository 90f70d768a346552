import type { ReactNode } from "react";
import { FOCUS_RING } from "@/ui/controlLooks";
import { withClasses } from "@/ui/withClasses";

export const SettingsCard = withClasses(
  "section",
  "flex flex-col gap-3 rounded-xl border border-ql-line-2 bg-ql-surface p-4",
);

interface SettingsHeadingProps {
  icon?: ReactNode;
  title: string;
  description?: string;
}

export function SettingsHeading({ icon, title, description }: SettingsHeadingProps) {
  return (
    <div>
      <h2 className="flex items-center gap-2 text-sm font-semibold text-ql-ink">
        {icon}
        {title}
      </h2>
      {description && <p className="mt-1 break-words text-[13px] text-ql-muted">{description}</p>}
    </div>
  );
}

/** A full-width button with its label on the left and its state on the right. */
export const SettingsRow = withClasses(
  "button",
  "flex w-full items-center justify-between gap-3 rounded-[10px] border border-ql-line-2 px-3 py-2.5",
  "text-left text-sm font-medium text-ql-ink transition-colors enabled:hover:bg-ql-chip",
  FOCUS_RING,
);
