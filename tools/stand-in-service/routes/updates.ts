import { fileReply, found, jsonReply } from "../reply";
import type { Routes } from "../request";

export interface Release {
  version: string;
  /** The new executable. */
  package: Uint8Array;
  /** The text of the package's minisign signature file. */
  signatureFile: string;
  notes?: string;
  pub_date?: string;
}

const NO_CONTENT = 204;

export function updateRoutes(releaseOfTarget: Map<string, Release>) {
  return {
    "GET /desktop/updates/:target/latest.json": (request, target) => {
      const release = releaseOfTarget.get(target);
      if (!release) return { status: NO_CONTENT };
      const { version, notes, pub_date, signatureFile } = release;
      const url = new URL("package", request.url).href;
      const signature = Buffer.from(signatureFile).toString("base64");
      return jsonReply({ version, url, signature, notes, pub_date });
    },

    "GET /desktop/updates/:target/package": (_, target) =>
      fileReply("application/octet-stream", found(releaseOfTarget.get(target), "Release").package),
  } satisfies Routes;
}
