import { type EventRecord, firstText } from "@/steps/eventRecord";
import { parseUrl, WEB_SCHEME } from "@/support/webAddress";

/** Public suffixes of two labels, under which a site's name is the third. */
const compoundSuffixes = new Set([
  "co.uk",
  "com.au",
  "co.jp",
  "co.nz",
  "com.br",
  "co.za",
  "com.mx",
  "co.in",
  "com.sg",
  "com.ar",
  "co.il",
  "com.co",
  "co.th",
  "com.tr",
  "co.id",
  "com.my",
  "com.ph",
  "com.tw",
  "com.vn",
  "com.hk",
]);

const NUMERIC_HOST = /^(127\.|\d+\.\d+\.\d+\.\d+$)/;
const PLACEHOLDERS = /:\w+|\{[^}]*\}/g;
const DOMAIN_AFTER_PLACEHOLDER = /[:{][^./]+\.([\w-]+\.[a-z]{2,})/i;

function registrableDomain(host: string): string {
  if (NUMERIC_HOST.test(host)) return host;
  const labels = host.split(".");
  const lastTwo = labels.slice(-2).join(".");
  return compoundSuffixes.has(lastTwo) ? labels.slice(-3).join(".") : lastTwo;
}

/** A recorded address can hold placeholders, as in "https://:tenant.example.com/". */
function hostOfTemplate(address: string): string | undefined {
  if (!WEB_SCHEME.test(address)) return undefined;
  const [authority = ""] = address.replace(WEB_SCHEME, "").split("/");
  const host = authority.replace(PLACEHOLDERS, "").replace(/^\.+|\.+$/g, "");
  return host || DOMAIN_AFTER_PLACEHOLDER.exec(address)?.[1];
}

function domainFromUrl(address: string): string | undefined {
  const host = parseUrl(address)?.hostname ?? hostOfTemplate(address);
  return host ? registrableDomain(host) : undefined;
}

function lenientHost(address: string): string | undefined {
  const url = parseUrl(WEB_SCHEME.test(address) ? address : `https://${address}`);
  return url?.hostname.replace(/^www\./, "");
}

/** The site on which a guide plays: that of its first step with a usable address. */
export function guideDomain(steps: readonly { eventData?: EventRecord }[]): string | undefined {
  for (const { eventData } of steps) {
    const address = firstText(eventData?.url, eventData?.to_url);
    const domain = address && (domainFromUrl(address) ?? lenientHost(address));
    if (domain) return domain;
  }
  return undefined;
}
