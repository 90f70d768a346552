import { type ReactNode, useEffect, useState } from "react";
import type { Point } from "@/steps/clickPoint";
import { type ContentBox, imageContentBox } from "./imageContentBox";

interface PictureOverlayProps {
  /** A loaded image that fills the overlay's positioned parent. */
  image: HTMLImageElement;
  focusRelative?: Point;
  children?: ReactNode;
}

/** Lays its children exactly over the visible picture, leaving out the bands beside it. */
export function PictureOverlay({ image, focusRelative, children }: PictureOverlayProps) {
  const [box, setBox] = useState<ContentBox>();

  useEffect(() => {
    const measure = () => setBox(imageContentBox(image));
    const frame = requestAnimationFrame(measure);
    const observer = new ResizeObserver(measure);
    observer.observe(image);
    return () => {
      cancelAnimationFrame(frame);
      observer.disconnect();
    };
  }, [image, focusRelative?.x, focusRelative?.y]);

  if (!box) return null;
  return (
    <div className="pointer-events-none absolute" style={box}>
      {children}
    </div>
  );
}
