import * as Primitive from "@radix-ui/react-dropdown-menu";
import type { ComponentProps } from "react";
import { POPOVER, POPOVER_ITEM } from "./controlLooks";
import { mergeClassNames } from "./mergeClassNames";
import { withClasses } from "./withClasses";

export const DropdownMenu = Primitive.Root;
export const DropdownMenuTrigger = Primitive.Trigger;

export function DropdownMenuContent({
  className,
  ...props
}: ComponentProps<typeof Primitive.Content>) {
  return (
    <Primitive.Portal>
      <Primitive.Content
        sideOffset={4}
        collisionPadding={8}
        className={mergeClassNames(POPOVER, className)}
        {...props}
      />
    </Primitive.Portal>
  );
}

export const DropdownMenuItem = withClasses(Primitive.Item, POPOVER_ITEM);
export const DropdownMenuLabel = withClasses(Primitive.Label, "p-2 text-sm font-semibold");
export const DropdownMenuSeparator = withClasses(Primitive.Separator, "-mx-1 my-1 h-px bg-border");
