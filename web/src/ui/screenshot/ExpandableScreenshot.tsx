import { type ComponentProps, type ReactNode, useState } from "react";
import type { Point } from "@/steps/clickPoint";
import { ClickMarker, MARKER_COLOR } from "./ClickMarker";
import { ScreenshotFrame } from "./ScreenshotFrame";
import { ScreenshotLightbox } from "./ScreenshotLightbox";
import { openScreenshotViewer } from "./screenshotViewer";

type FrameLook = Pick<
  ComponentProps<typeof ScreenshotFrame>,
  "alt" | "className" | "containerClassName" | "minHeight"
>;

interface ExpandableScreenshotProps extends FrameLook {
  src: string;
  point?: Point;
  markerClassName?: string;
  /** Laid over the framed picture when there is no point to mark. */
  fallbackMarker?: ReactNode;
}

/** A step's screenshot with its click marked. It opens in the lightbox, and from there in a window. */
export function ExpandableScreenshot({
  src,
  point,
  markerClassName,
  fallbackMarker,
  ...look
}: ExpandableScreenshotProps) {
  const [expandedUrl, setExpandedUrl] = useState<string>();
  const marker = point && (
    <ClickMarker {...point} markerColor={MARKER_COLOR} className={markerClassName} />
  );

  return (
    <>
      <ScreenshotFrame
        {...look}
        src={src}
        focusRelative={point}
        onClick={() => setExpandedUrl(src)}
      >
        {marker ?? fallbackMarker}
      </ScreenshotFrame>
      {expandedUrl && (
        <ScreenshotLightbox
          imageUrl={expandedUrl}
          focusRelative={point}
          onClose={() => setExpandedUrl(undefined)}
          onOpenNewTab={() => void openScreenshotViewer(expandedUrl, point)}
        >
          {marker}
        </ScreenshotLightbox>
      )}
    </>
  );
}
