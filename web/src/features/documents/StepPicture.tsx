import { useState } from "react";
import type { Point } from "@/steps/clickPoint";
import { ClickMarker, MARKER_COLOR } from "@/ui/screenshot/ClickMarker";
import { ScreenshotFrame } from "@/ui/screenshot/ScreenshotFrame";
import { ScreenshotLightbox } from "@/ui/screenshot/ScreenshotLightbox";
import { openScreenshotViewer } from "@/ui/screenshot/screenshotViewer";

const FRAME_HEIGHT = 180;
/** It comes to rest, or a long guide would keep the window painting for as long as it is open. */
const MARKER_PULSE = "motion-safe:animate-pulse motion-safe:[animation-iteration-count:3]";

interface StepPictureProps {
  imageUrl: string;
  alt: string;
  point?: Point;
}

export function StepPicture({ imageUrl, alt, point }: StepPictureProps) {
  const [expandedUrl, setExpandedUrl] = useState<string>();
  const marker = point && (
    <ClickMarker {...point} markerColor={MARKER_COLOR} className={MARKER_PULSE} />
  );

  return (
    <>
      <ScreenshotFrame
        src={imageUrl}
        alt={alt}
        minHeight={FRAME_HEIGHT}
        focusRelative={point}
        className="hover:opacity-90"
        containerClassName="mt-1.5 h-[180px] rounded-[10px] border border-ql-line-2 bg-ql-chip"
        onClick={() => setExpandedUrl(imageUrl)}
      >
        {marker}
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
