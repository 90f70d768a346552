import { FileText } from "lucide-react";
import { useState } from "react";
import { documentIconSources, documentTileColour, type IconDocument } from "./documentIconRules";
import { mergeClassNames } from "./mergeClassNames";

interface DocumentIconProps {
  document: IconDocument;
  className?: string;
}

export function DocumentIcon({ document, className }: DocumentIconProps) {
  const sources = documentIconSources(document);
  return (
    <span
      aria-hidden
      className={mergeClassNames("flex size-[34px] shrink-0 overflow-hidden rounded-lg", className)}
    >
      <FirstLoadingImage
        key={sources.join("\n")}
        sources={sources}
        fallbackColour={documentTileColour(document)}
      />
    </span>
  );
}

interface FirstLoadingImageProps {
  sources: string[];
  fallbackColour: string;
}

function FirstLoadingImage({ sources, fallbackColour }: FirstLoadingImageProps) {
  const [position, setPosition] = useState(0);
  const source = sources[position];

  if (source === undefined) {
    return (
      <span
        className="flex size-full items-center justify-center text-white"
        style={{ backgroundColor: fallbackColour }}
      >
        <FileText size={14} />
      </span>
    );
  }
  return (
    <img
      src={source}
      alt=""
      className="size-full bg-ql-surface object-contain"
      onError={() => setPosition(position + 1)}
    />
  );
}
