import type { Point } from "@/steps/clickPoint";

/** Where the picture is drawn inside an image element, in CSS pixels from the element's corner. */
export interface ContentBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

const CENTRE = 0.5;
const KEYWORD_FRACTIONS: Record<string, number> = { left: 0, top: 0, right: 1, bottom: 1 };

export function imageContentBox(image: HTMLImageElement): ContentBox {
  const { clientWidth, clientHeight, naturalWidth, naturalHeight } = image;
  const { objectFit, objectPosition } = getComputedStyle(image);
  const contained = objectFit === "contain" || objectFit === "scale-down";
  if (!contained || [clientWidth, clientHeight, naturalWidth, naturalHeight].includes(0)) {
    return { left: 0, top: 0, width: clientWidth, height: clientHeight };
  }

  const scale = Math.min(clientWidth / naturalWidth, clientHeight / naturalHeight);
  const width = naturalWidth * scale;
  const height = naturalHeight * scale;
  const { x, y } = parseObjectPosition(objectPosition);
  return { left: x * (clientWidth - width), top: y * (clientHeight - height), width, height };
}

function parseObjectPosition(position: string): Point {
  const [first = "", second] = position.trim().toLowerCase().split(/\s+/);
  if (second !== undefined) return { x: toFraction(first), y: toFraction(second) };
  const vertical = first === "top" || first === "bottom";
  return vertical ? { x: CENTRE, y: toFraction(first) } : { x: toFraction(first), y: CENTRE };
}

function toFraction(part: string): number {
  const percent = part.endsWith("%") ? Number.parseFloat(part) : Number.NaN;
  return Number.isFinite(percent) ? percent / 100 : (KEYWORD_FRACTIONS[part] ?? CENTRE);
}
