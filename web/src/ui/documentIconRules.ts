import { buildSettings } from "@/support/buildSettings";
import { parseUrl, WEB_SCHEME } from "@/support/webAddress";
import { paletteColourForText } from "./tilePalette";

interface Site {
  favicon?: string;
  initialUrl?: string;
  domain?: string;
}

export interface IconDocument extends Site {
  id: string;
  captureMetadata?: Site;
}

const FAVICON_SIZE = 64;
const DOMAIN_PALETTE_SIZE = 8;
const ID_PALETTE_SIZE = 6;

function siteField(document: IconDocument, field: keyof Site): string {
  return (document.captureMetadata?.[field] || document[field] || "").trim();
}

function faviconServiceUrl(host: string | undefined): string | undefined {
  if (!host) return undefined;
  return buildSettings.faviconService
    .replace("{host}", encodeURIComponent(host))
    .replace("{size}", String(FAVICON_SIZE));
}

/** The images to try for a document's tile, best first. */
export function documentIconSources(document: IconDocument): string[] {
  const page = parseUrl(siteField(document, "initialUrl"));
  const domainHost = siteField(document, "domain").replace(WEB_SCHEME, "").split("/")[0]?.trim();
  const sources = [
    siteField(document, "favicon"),
    faviconServiceUrl(page?.hostname),
    // An address such as "about:blank" has no origin to ask.
    page && page.origin !== "null" ? `${page.origin}/favicon.ico` : undefined,
    faviconServiceUrl(domainHost),
  ];
  return [...new Set(sources.filter((source): source is string => Boolean(source)))];
}

function domainTileColour(domain: string): string {
  return paletteColourForText(domain.trim().toLocaleLowerCase("de"), DOMAIN_PALETTE_SIZE);
}

/** Guides of one site share a colour. */
export function documentTileColour(document: IconDocument): string {
  const domain = siteField(document, "domain").replace(/^www\./i, "");
  return domain ? domainTileColour(domain) : paletteColourForText(document.id, ID_PALETTE_SIZE);
}
