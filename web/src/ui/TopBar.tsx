import { ChevronLeft } from "lucide-react";
import type { ComponentProps } from "react";
import { Button } from "./Button";
import { mergeClassNames } from "./mergeClassNames";

export function TopBar({ className, ...props }: ComponentProps<"header">) {
  return (
    <header
      className={mergeClassNames(
        "flex h-[52px] shrink-0 items-center gap-3 border-b border-ql-line bg-ql-surface px-3",
        className,
      )}
      {...props}
    />
  );
}

export function BackButton({ children, ...props }: ComponentProps<"button">) {
  return (
    <Button
      variant="ghost"
      size="sm"
      className="shrink-0 gap-1 pl-1.5 pr-2.5 text-[13px] text-ql-text-2 hover:bg-ql-chip"
      {...props}
    >
      <ChevronLeft />
      {children}
    </Button>
  );
}
