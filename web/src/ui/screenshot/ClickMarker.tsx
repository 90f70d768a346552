import { useTranslation } from "react-i18next";
import type { Point, Size } from "@/steps/clickPoint";
import { mergeClassNames } from "@/ui/mergeClassNames";

/** The colour of every marker in the main page. */
export const MARKER_COLOR = "#1F1A17";

interface ClickMarkerProps extends Point {
  markerColor: string;
  tooltip?: string;
  className?: string;
}

/** A ring around a point of its container, with 0..1 spanning the width and the height. */
export function ClickMarker({ x, y, markerColor, tooltip, className }: ClickMarkerProps) {
  const { t } = useTranslation("extension");
  return (
    <div
      role="img"
      title={tooltip}
      aria-label={tooltip || t("chrome.clickLocation")}
      className={mergeClassNames(
        "pointer-events-none absolute z-[5] size-7 -translate-x-1/2 -translate-y-1/2 rounded-full",
        className,
      )}
      style={{
        left: `${x * 100}%`,
        top: `${y * 100}%`,
        border: `2px solid ${markerColor}`,
        boxShadow: `0 0 0 4px color-mix(in srgb, ${markerColor} 22%, transparent)`,
      }}
    />
  );
}

interface AbsoluteClickMarkerProps {
  position: Point;
  viewport: Size;
  markerColor: string;
}

export function AbsoluteClickMarker({ position, viewport, markerColor }: AbsoluteClickMarkerProps) {
  return (
    <ClickMarker
      x={clampedFraction(position.x, viewport.width)}
      y={clampedFraction(position.y, viewport.height)}
      markerColor={markerColor}
    />
  );
}

function clampedFraction(part: number, whole: number): number {
  return Math.min(1, Math.max(0, part / whole || 0));
}
