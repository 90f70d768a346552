import * as Primitive from "@radix-ui/react-select";
import { Check, ChevronDown, ChevronUp } from "lucide-react";
import type { ComponentProps } from "react";
import { FIELD, POPOVER, POPOVER_ITEM } from "./controlLooks";
import { mergeClassNames } from "./mergeClassNames";

const SCROLL_BUTTON = "flex items-center justify-center py-1 text-muted-foreground";

export const Select = Primitive.Root;
export const SelectValue = Primitive.Value;

export function SelectTrigger({
  className,
  children,
  ...props
}: ComponentProps<typeof Primitive.Trigger>) {
  return (
    <Primitive.Trigger
      className={mergeClassNames(
        FIELD,
        "flex h-10 items-center justify-between gap-2 px-3 py-2 text-left text-sm",
        "data-[placeholder]:text-muted-foreground [&>span]:truncate",
        className,
      )}
      {...props}
    >
      {children}
      <Primitive.Icon asChild>
        <ChevronDown className="size-4 shrink-0 opacity-50" />
      </Primitive.Icon>
    </Primitive.Trigger>
  );
}

export function SelectContent({
  className,
  children,
  ...props
}: ComponentProps<typeof Primitive.Content>) {
  return (
    <Primitive.Portal>
      <Primitive.Content
        position="popper"
        sideOffset={4}
        className={mergeClassNames(
          POPOVER,
          "max-h-[var(--radix-select-content-available-height)] w-[var(--radix-select-trigger-width)]",
          className,
        )}
        {...props}
      >
        <Primitive.ScrollUpButton className={SCROLL_BUTTON}>
          <ChevronUp className="size-4" />
        </Primitive.ScrollUpButton>
        <Primitive.Viewport>{children}</Primitive.Viewport>
        <Primitive.ScrollDownButton className={SCROLL_BUTTON}>
          <ChevronDown className="size-4" />
        </Primitive.ScrollDownButton>
      </Primitive.Content>
    </Primitive.Portal>
  );
}

export function SelectItem({
  className,
  children,
  ...props
}: ComponentProps<typeof Primitive.Item>) {
  return (
    <Primitive.Item className={mergeClassNames(POPOVER_ITEM, "pl-8", className)} {...props}>
      <Primitive.ItemIndicator className="absolute left-2">
        <Check className="size-4" />
      </Primitive.ItemIndicator>
      <Primitive.ItemText>{children}</Primitive.ItemText>
    </Primitive.Item>
  );
}
