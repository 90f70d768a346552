import type { Library, Step } from "../library";
import { fileReply } from "../reply";
import type { Routes, ServiceRequest } from "../request";
import { sampleFavicon, sampleScreenshot, sampleVoice } from "../samples";
import { filledText, numberText, record } from "../shape";
import { escapeHtml, webPage } from "../webPage";

const SVG = "image/svg+xml";

/** What a browser, an image or a player fetches without a token. */
export function websiteRoutes(library: Library) {
  const guidePage = (_: ServiceRequest, id: string) => {
    const { title, description, steps } = library.guide(id);
    const list = steps.map(stepMarkup).join("");
    return webPage(title, `<p>${escapeHtml(description)}</p><ol>${list}</ol>`);
  };

  return {
    "GET /documents/:id": guidePage,
    "GET /documents/:id/edit": guidePage,

    "GET /favicons": (request) => {
      const { domain, size } = request.query(record({ domain: filledText, size: numberText }));
      return fileReply(SVG, sampleFavicon(domain, Number(size)));
    },

    "GET /samples/screenshot.svg": () => fileReply(SVG, sampleScreenshot()),
    // A video player plays it too, so it serves as a seeded guide's `videoUrl`.
    "GET /samples/voice.wav": () => fileReply("audio/wav", sampleVoice()),
  } satisfies Routes;
}

function stepMarkup({ title, aiDescription = "", imageUrl }: Step): string {
  const picture = imageUrl ? `<img src="${escapeHtml(imageUrl)}" alt="">` : "";
  return `<li><b>${escapeHtml(title)}</b><p>${escapeHtml(aiDescription)}</p>${picture}</li>`;
}
