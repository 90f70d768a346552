import { type ReactNode, useState } from "react";
import type { Point } from "@/steps/clickPoint";
import { mergeClassNames } from "@/ui/mergeClassNames";
import { PictureOverlay } from "./PictureOverlay";

const DEFAULT_MIN_HEIGHT = 200;

interface ScreenshotFrameProps {
  src: string;
  alt: string;
  /** Classes of the image. */
  className?: string;
  containerClassName?: string;
  onClick?: () => void;
  minHeight?: number;
  fitMode?: "contain";
  focusRelative?: Point;
  /** Laid exactly over the visible picture. */
  children?: ReactNode;
}

export function ScreenshotFrame({ containerClassName, ...picture }: ScreenshotFrameProps) {
  return (
    <div className={mergeClassNames("relative overflow-hidden", containerClassName)}>
      <Picture key={picture.src} {...picture} />
    </div>
  );
}

function Picture({
  src,
  alt,
  className,
  onClick,
  minHeight = DEFAULT_MIN_HEIGHT,
  fitMode = "contain",
  focusRelative,
  children,
}: ScreenshotFrameProps) {
  const [loadedImage, setLoadedImage] = useState<HTMLImageElement>();
  const [failed, setFailed] = useState(false);
  const Surface = onClick ? "button" : "div";

  return (
    <>
      <Surface
        type={onClick && "button"}
        onClick={onClick}
        className="block size-full -outline-offset-2"
      >
        {failed ? (
          <span
            className="flex size-full items-center justify-center bg-ql-chip text-sm text-ql-muted"
            style={{ minHeight }}
          >
            Failed to load image
          </span>
        ) : (
          <img
            loading="lazy"
            decoding="async"
            src={src}
            alt={alt}
            onLoad={(event) => setLoadedImage(event.currentTarget)}
            onError={() => setFailed(true)}
            className={mergeClassNames(
              "block size-full transition-opacity duration-300",
              className,
              !loadedImage && "opacity-0",
            )}
            style={{ objectFit: fitMode, minHeight: loadedImage ? undefined : minHeight }}
          />
        )}
      </Surface>
      {!loadedImage && !failed && (
        <div
          className="pointer-events-none absolute inset-0 animate-pulse bg-ql-line-2"
          style={{ minHeight }}
        />
      )}
      {loadedImage && (
        <PictureOverlay image={loadedImage} focusRelative={focusRelative}>
          {children}
        </PictureOverlay>
      )}
    </>
  );
}
