import { X } from "lucide-react";
import type { ReactNode } from "react";
import type { StepLimitStage } from "@/steps/stepLimit";

interface StepLimitNoticeProps {
  children: ReactNode;
  onDismiss: () => void;
  dismissLabel: string;
  emphasis?: StepLimitStage;
}

export function StepLimitNotice({
  children,
  onDismiss,
  dismissLabel,
  emphasis = "warning",
}: StepLimitNoticeProps) {
  return (
    <div
      role="status"
      className="flex shrink-0 items-center gap-2 border-t border-ql-danger/30 bg-ql-danger-soft px-3.5 py-2 text-ql-danger"
    >
      <p
        className={`flex-1 text-[13px] leading-snug ${emphasis === "limit" ? "font-semibold" : "font-medium"}`}
      >
        {children}
      </p>
      <button
        type="button"
        aria-label={dismissLabel}
        className="flex size-7 shrink-0 items-center justify-center rounded-md hover:bg-ql-danger/10"
        onClick={onDismiss}
      >
        <X size={16} />
      </button>
    </div>
  );
}
