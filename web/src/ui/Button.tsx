import { Slot } from "@radix-ui/react-slot";
import { cva, type VariantProps } from "class-variance-authority";
import type { ComponentProps } from "react";
import { FOCUS_RING } from "./controlLooks";
import { mergeClassNames } from "./mergeClassNames";

const PRESSED = "active:scale-[0.98]";

const buttonLook = cva(
  [
    "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-md text-sm font-semibold",
    "transition disabled:pointer-events-none disabled:opacity-50 [&_svg]:shrink-0",
    FOCUS_RING,
  ],
  {
    variants: {
      variant: {
        default: ["bg-primary text-primary-foreground shadow-sm hover:bg-primary-hover", PRESSED],
        destructive: [
          "bg-destructive text-destructive-foreground shadow-sm hover:bg-destructive/90",
          PRESSED,
        ],
        outline: ["border border-input bg-background hover:bg-muted", PRESSED],
        secondary: ["border border-input bg-transparent hover:bg-muted", PRESSED],
        ghost: "hover:bg-muted",
        link: "text-primary underline-offset-4 hover:underline",
      },
      size: {
        default: "h-10 px-6 [&_svg]:size-5",
        sm: "h-8 px-4 text-xs [&_svg]:size-4",
        lg: "h-12 px-8 text-base [&_svg]:size-5",
        icon: "size-10 [&_svg]:size-5",
        "icon-sm": "size-8 [&_svg]:size-4",
        "icon-lg": "size-12 [&_svg]:size-5",
      },
    },
    defaultVariants: { variant: "default", size: "default" },
  },
);

interface ButtonProps extends ComponentProps<"button">, VariantProps<typeof buttonLook> {
  /** Gives the look to the single child element instead of rendering a button. */
  asChild?: boolean;
}

export function Button({ asChild = false, variant, size, className, ...props }: ButtonProps) {
  const Element = asChild ? Slot : "button";
  return (
    <Element className={mergeClassNames(buttonLook({ variant, size }), className)} {...props} />
  );
}
