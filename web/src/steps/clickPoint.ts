import { asRecord, isFiniteNumber } from "@/support/values";
import { type EventRecord, kindOf } from "./eventRecord";

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export function positionOf(record: EventRecord): Point | undefined {
  const { x, y } = asRecord(record.position);
  return isFiniteNumber(x) && isFiniteNumber(y) ? { x, y } : undefined;
}

export function viewportOf(record: EventRecord): Size | undefined {
  const { width, height } = asRecord(record.viewport);
  return isFiniteNumber(width) && isFiniteNumber(height) ? { width, height } : undefined;
}

/** Where a click lies in its screenshot, with 0..1 spanning the width and the height. */
export function relativeClickPoint(record: EventRecord): Point | undefined {
  const position = positionOf(record);
  if (kindOf(record) !== "CLICK" || !position) return undefined;
  const viewport = viewportOf(record);
  if (viewport?.width && viewport.height) {
    return { x: position.x / viewport.width, y: position.y / viewport.height };
  }
  return position.x <= 1 && position.y <= 1 ? position : undefined;
}
