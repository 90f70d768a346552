import * as Primitive from "@radix-ui/react-dialog";
import { X } from "lucide-react";
import type { ComponentProps } from "react";
import { useTranslation } from "react-i18next";
import { FOCUS_RING } from "./controlLooks";
import { mergeClassNames } from "./mergeClassNames";
import { withClasses } from "./withClasses";

const FADE =
  "duration-200 data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=closed]:animate-out data-[state=closed]:fade-out-0";

export const Dialog = Primitive.Root;

const DialogOverlay = withClasses(
  Primitive.Overlay,
  "fixed inset-0 z-50 bg-black/60 backdrop-blur-sm",
  FADE,
);

export function DialogContent({
  className,
  children,
  ...props
}: ComponentProps<typeof Primitive.Content>) {
  const { t } = useTranslation("extension");
  return (
    <Primitive.Portal>
      <DialogOverlay />
      <Primitive.Content
        className={mergeClassNames(
          // Centred by `translate`, because the zoom animation takes `transform` for itself.
          "fixed left-1/2 top-1/2 z-50 [translate:-50%_-50%]",
          "grid max-h-[calc(100vh-32px)] w-full max-w-lg gap-4 overflow-y-auto",
          "rounded-lg border bg-background p-6 shadow-xl outline-none",
          "data-[state=open]:zoom-in-95 data-[state=closed]:zoom-out-95",
          FADE,
          className,
        )}
        {...props}
      >
        {children}
        <Primitive.Close
          className={mergeClassNames(
            "absolute right-4 top-4 rounded-sm opacity-70 transition-opacity hover:opacity-100",
            FOCUS_RING,
          )}
        >
          <X className="size-4" aria-hidden />
          <span className="sr-only">{t("chrome.close")}</span>
        </Primitive.Close>
      </Primitive.Content>
    </Primitive.Portal>
  );
}

export const DialogHeader = withClasses("div", "flex flex-col gap-2 text-center sm:text-left");
export const DialogFooter = withClasses(
  "div",
  "flex flex-col-reverse gap-2 sm:flex-row sm:justify-end",
);
export const DialogTitle = withClasses(
  Primitive.Title,
  "font-display text-lg font-semibold leading-tight tracking-tight",
);
export const DialogDescription = withClasses(
  Primitive.Description,
  "text-sm text-muted-foreground",
);
