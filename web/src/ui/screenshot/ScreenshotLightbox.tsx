import * as Dialog from "@radix-ui/react-dialog";
import { ExternalLink, X } from "lucide-react";
import { type ReactNode, useState } from "react";
import { useTranslation } from "react-i18next";
import type { Point } from "@/steps/clickPoint";
import { Button } from "@/ui/Button";
import { PictureOverlay } from "./PictureOverlay";

const ACTION_CLASSES = "bg-white shadow-lg";

interface ScreenshotLightboxProps {
  imageUrl: string;
  onClose: () => void;
  onOpenNewTab?: () => void;
  focusRelative?: Point;
  /** Laid exactly over the visible picture. */
  children?: ReactNode;
}

export function ScreenshotLightbox({ onClose, onOpenNewTab, ...picture }: ScreenshotLightboxProps) {
  const { t } = useTranslation("extension");
  return (
    <Dialog.Root open onOpenChange={onClose}>
      <Dialog.Portal>
        <Dialog.Content
          aria-describedby={undefined}
          className="fixed inset-0 z-[9999] flex items-center justify-center bg-black/80 p-4 outline-none"
          onClick={(event) => event.target === event.currentTarget && onClose()}
        >
          <Dialog.Title hidden>{t("chrome.expandedView")}</Dialog.Title>
          <div className="absolute right-4 top-4 z-10 flex gap-2">
            {onOpenNewTab && (
              <Button
                variant="outline"
                size="sm"
                className={ACTION_CLASSES}
                title={t("chrome.openNewTab")}
                onClick={onOpenNewTab}
              >
                <ExternalLink /> New tab
              </Button>
            )}
            <Button variant="outline" size="sm" className={ACTION_CLASSES} onClick={onClose}>
              <X /> Close
            </Button>
          </div>
          <ExpandedPicture key={picture.imageUrl} alt={t("chrome.expandedView")} {...picture} />
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

type ExpandedPictureProps = Omit<ScreenshotLightboxProps, "onClose"> & { alt: string };

function ExpandedPicture({ imageUrl, alt, focusRelative, children }: ExpandedPictureProps) {
  const [loadedImage, setLoadedImage] = useState<HTMLImageElement>();
  return (
    <div className="relative">
      <img
        src={imageUrl}
        alt={alt}
        onLoad={(event) => setLoadedImage(event.currentTarget)}
        className="block max-h-[85vh] max-w-[min(96vw,1400px,100vw_-_32px)] rounded-lg object-contain shadow-xl"
      />
      {loadedImage && (
        <PictureOverlay image={loadedImage} focusRelative={focusRelative}>
          {children}
        </PictureOverlay>
      )}
    </div>
  );
}
