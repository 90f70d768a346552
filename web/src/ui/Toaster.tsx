import { useTheme } from "next-themes";
import { Toaster as ToastArea } from "sonner";

// The library brings its own styles; going through the group makes ours the more specific.
const TOAST_CLASSES = {
  toast:
    "group toast font-sans group-[.toaster]:border-border group-[.toaster]:bg-background group-[.toaster]:text-foreground group-[.toaster]:shadow-lg",
  description: "group-[.toast]:!text-muted-foreground",
  actionButton: "group-[.toast]:!bg-primary group-[.toast]:!text-primary-foreground",
  cancelButton: "group-[.toast]:!bg-muted group-[.toast]:!text-muted-foreground",
};

export function Toaster() {
  const { forcedTheme } = useTheme();
  return (
    <ToastArea
      theme={forcedTheme === "dark" ? "dark" : "light"}
      className="toaster group"
      toastOptions={{ classNames: TOAST_CLASSES }}
    />
  );
}
