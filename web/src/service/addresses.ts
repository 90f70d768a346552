import { buildSettings } from "@/support/buildSettings";

const ABSOLUTE_ASSET = /^(https?:\/\/|data:)/;

export function getWebBase(): string {
  return buildSettings.serviceOrigin;
}

export function getApiBase(): string {
  return `${getWebBase()}/api`;
}

/** The service names its pictures and videos by a full address or by a path below its origin. */
export function resolveAssetUrl(value: string | null | undefined): string | null {
  if (!value) return null;
  return ABSOLUTE_ASSET.test(value) ? value : `${getWebBase()}/${value.replace(/^\//, "")}`;
}

/** Writes an id so that, whatever it holds, it stays one segment of a path. */
export function pathSegment(id: string): string {
  const encoded = encodeURIComponent(id.replace(/\p{Surrogate}/gu, "\uFFFD"));
  // URL parsers follow "." and ".." even when escaped once.
  return encoded === "." || encoded === ".." ? encoded.replaceAll(".", "%252E") : encoded;
}
