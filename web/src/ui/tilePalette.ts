import { formatOklch, hexToOklch } from "./oklch";

const BASE_COLOURS = ["#2F5BEA", "#12866A", "#0E8FB5", "#6D5BD0"] as const;
/** Risk, warning and success: a tile must not look like a status. */
const STATUS_COLOURS = ["#C2417D", "#D08A1E", "#1F8A4C"];

const FULL_CIRCLE = 360;
const MIN_STATUS_DISTANCE = 22;
const SEARCH_MARGIN = 25;
const SEARCH_STEP = 2;
const MIN_CHROMA = 0.08;
const MAX_CHROMA = 0.17;
const ADDED_CHROMA_SHARE = 0.85;
const LIGHTER = 0.09;
const DARKER = -0.1;

const FNV_OFFSET_BASIS = 2166136261;
const FNV_PRIME = 16777619;

function mean(values: number[]): number {
  return values.reduce((sum, value) => sum + value, 0) / values.length;
}

function greatestBy(values: number[], measure: (value: number) => number): number {
  return values.reduce((best, value) => (measure(value) > measure(best) ? value : best));
}

function turnBetween(from: number, to: number): number {
  return (to - from + FULL_CIRCLE) % FULL_CIRCLE;
}

function distanceToNearest(hue: number, others: number[]): number {
  return Math.min(...others.flatMap((other) => [turnBetween(hue, other), turnBetween(other, hue)]));
}

/** The hues on and just beyond the arc of the base colours, so that added colours fit in. */
function candidateHues(baseHues: number[]): number[] {
  const gapBefore = (hue: number) =>
    Math.min(...baseHues.filter((other) => other !== hue).map((other) => turnBetween(other, hue)));
  const arcStart = greatestBy(baseHues, gapBefore);
  const span = Math.min(FULL_CIRCLE, FULL_CIRCLE - gapBefore(arcStart) + 2 * SEARCH_MARGIN);
  const statusHues = STATUS_COLOURS.map((colour) => hexToOklch(colour).hue);

  return Array.from({ length: Math.floor(span / SEARCH_STEP) + 1 }, (_, step) =>
    turnBetween(SEARCH_MARGIN, arcStart + step * SEARCH_STEP),
  ).filter((hue) => distanceToNearest(hue, statusHues) >= MIN_STATUS_DISTANCE);
}

/** The base colours, followed by colours whose hues lie as far as possible from those in use. */
export function buildTilePalette(size: number): string[] {
  const base = BASE_COLOURS.map(hexToOklch);
  const lightness = mean(base.map((colour) => colour.lightness));
  const meanChroma = mean(base.map((colour) => colour.chroma));
  const chroma = Math.min(MAX_CHROMA, Math.max(MIN_CHROMA, meanChroma)) * ADDED_CHROMA_SHARE;
  const usedHues = base.map((colour) => colour.hue);
  const candidates = candidateHues(usedHues);

  const palette: string[] = [...BASE_COLOURS];
  for (let added = 0; palette.length < size; added++) {
    const hue = greatestBy(candidates, (candidate) => distanceToNearest(candidate, usedHues));
    const shift = added % 2 === 0 ? LIGHTER : DARKER;
    usedHues.push(hue);
    palette.push(formatOklch({ lightness: lightness + shift, chroma, hue }));
  }
  return palette.slice(0, size);
}

function fnv1a(text: string): number {
  let hash = FNV_OFFSET_BASIS;
  for (let index = 0; index < text.length; index++) {
    hash = Math.imul(hash ^ text.charCodeAt(index), FNV_PRIME);
  }
  return hash >>> 0;
}

/** The same text always gets the same colour. */
export function paletteColourForText(text: string, paletteSize: number): string {
  return buildTilePalette(paletteSize)[fnv1a(text) % paletteSize] ?? BASE_COLOURS[0];
}
