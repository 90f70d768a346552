import { useEffect, useEffectEvent } from "react";

/** Ctrl+Shift+L or Cmd+Shift+L, by the key's place or by its letter, so that any layout has it. */
function isLogsShortcut({ shiftKey, ctrlKey, metaKey, altKey, code, key }: KeyboardEvent): boolean {
  const isL = code === "KeyL" || key === "l" || key === "L";
  return isL && shiftKey && (ctrlKey || metaKey) && !altKey;
}

export function useLogsShortcut(onPress: () => void): void {
  const press = useEffectEvent(onPress);
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isLogsShortcut(event)) return;
      event.preventDefault();
      if (!event.repeat) press();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);
}
