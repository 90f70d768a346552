import { cutText } from "@/support/cutText";

const MAX_TITLE_LENGTH = 100;
const ELLIPSIS = "...";

/** The title of a step that still waits for its description. */
export const CAPTURING_TITLE = "Capturing…";
export const DASH_TITLE = "—";
const PLACEHOLDER_TITLES = ["", CAPTURING_TITLE, "Capturing...", DASH_TITLE];

const RAW_CLICK = /^Click \((left|right|middle)\)$/i;
const QUOTED_CLICK = /^Click on "(.*)"$/i;
const NAVIGATION_TITLE = /^Navigate to \S/i;

export function collapseWhiteSpace(text: string): string {
  return text.replace(/\s+/g, " ").trim();
}

export function truncateTitle(title: string): string;
export function truncateTitle(title: string | undefined): string | undefined;
export function truncateTitle(title: string | undefined): string | undefined {
  if (!title) return title;
  const line = collapseWhiteSpace(title);
  if (line.length <= MAX_TITLE_LENGTH) return line;
  return cutText(line, MAX_TITLE_LENGTH - ELLIPSIS.length) + ELLIPSIS;
}

/** The native side's own description of a click, which tells a reader nothing. */
export function isRawClickDescription(text: string): boolean {
  return RAW_CLICK.test(text.trim());
}

export function isPlaceholderTitle(text: string): boolean {
  return PLACEHOLDER_TITLES.includes(text.trim());
}

export function isNavigationTitle(text: string): boolean {
  return NAVIGATION_TITLE.test(collapseWhiteSpace(text));
}

/** The title as a step's card shows it: empty until there is something worth reading. */
export function visibleStepTitle(title: string): string {
  const subject = QUOTED_CLICK.exec(title.trim())?.[1] ?? title;
  return isPlaceholderTitle(title) || isRawClickDescription(subject) ? "" : truncateTitle(title);
}
