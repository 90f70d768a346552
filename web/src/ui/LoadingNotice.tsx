import { LoaderCircle } from "lucide-react";
import type { ComponentProps } from "react";
import { mergeClassNames } from "./mergeClassNames";

/** A spinner and a line of text, which assistive technology announces politely. */
export function LoadingNotice({ className, children, ...props }: ComponentProps<"div">) {
  return (
    <div
      role="status"
      aria-live="polite"
      className={mergeClassNames(
        "flex items-center justify-center gap-2 py-10 text-[13px] text-ql-muted",
        className,
      )}
      {...props}
    >
      <LoaderCircle size={16} className="shrink-0 animate-spin" />
      {children}
    </div>
  );
}
