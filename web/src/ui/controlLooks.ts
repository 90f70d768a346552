/** The looks that several controls of the kit share. */

export const FOCUS_RING =
  "ring-offset-background focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2";

export const FIELD = [
  "w-full rounded-md border border-input bg-background px-4 py-3 text-base transition-shadow",
  "placeholder:text-muted-foreground",
  "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring",
  "disabled:cursor-not-allowed disabled:opacity-50",
  "aria-[invalid=true]:border-destructive aria-[invalid=true]:ring-destructive",
].join(" ");

export const POPOVER = [
  "z-50 min-w-[8rem] overflow-hidden rounded-md border bg-popover p-1 text-popover-foreground shadow-lg",
  "data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=open]:zoom-in-95",
].join(" ");

export const POPOVER_ITEM = [
  "relative flex cursor-pointer select-none items-center gap-2 rounded-md p-2 text-sm outline-none",
  "transition-colors focus:bg-muted data-[disabled]:pointer-events-none data-[disabled]:opacity-50",
].join(" ");
