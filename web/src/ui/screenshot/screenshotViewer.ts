import { invoke } from "@/bridge/commands";
import { isDesktopShell } from "@/bridge/shellObject";
import type { Point } from "@/steps/clickPoint";

const VIEWER_TITLE = "Screenshot";
const OBJECT_URL_LIFETIME_MS = 60_000;

const HTML_ESCAPES: Record<string, string> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "'": "&#39;",
};

const VIEWER_STYLES = `
* { box-sizing: border-box; margin: 0; padding: 0; }
body {
  display: flex; align-items: center; justify-content: center;
  width: 100%; min-height: 100vh; padding: 24px; background: #0f0f0f;
}
.wrapper, img { max-width: 100%; max-height: calc(100vh - 48px); }
.wrapper { position: relative; display: inline-block; }
img { display: block; object-fit: contain; border-radius: 8px; }
.marker { position: absolute; width: 0; height: 0; }
.ring, .dot { position: absolute; border-radius: 50%; }
.ring {
  left: -18px; top: -18px; width: 36px; height: 36px;
  border: 2px solid #2F5BEA; box-shadow: 0 0 0 4px rgba(47, 91, 234, 0.22);
}
.ring:first-child { animation: pulse 1.2s ease-out 5; }
.dot { left: -5px; top: -5px; width: 10px; height: 10px; background: #2F5BEA; }
@keyframes pulse {
  from { transform: scale(0.8); opacity: 1; }
  to { transform: scale(2); opacity: 0; }
}
`;

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (character) => HTML_ESCAPES[character] ?? character);
}

function markerHtml(point?: Point | null): string {
  if (!point || !Number.isFinite(point.x) || !Number.isFinite(point.y)) return "";
  return `<div class="marker" style="left: ${point.x * 100}%; top: ${point.y * 100}%">
<div class="ring"></div><div class="ring"></div><div class="dot"></div>
</div>`;
}

export function buildScreenshotViewerHtml(imageUrl: string, point?: Point | null): string {
  return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<title>${VIEWER_TITLE}</title>
<style>${VIEWER_STYLES}</style>
</head>
<body>
<div class="wrapper">
<img src="${escapeHtml(imageUrl)}" alt="Screenshot with click location">
${markerHtml(point)}
</div>
</body>
</html>`;
}

/** Shows a screenshot in a window of its own, or in a browser tab where the shell cannot. */
export async function openScreenshotViewer(imageUrl: string, point?: Point | null): Promise<void> {
  const html = buildScreenshotViewerHtml(imageUrl, point);
  if (isDesktopShell()) {
    try {
      await invoke("open_html_viewer", { html, title: VIEWER_TITLE });
      return;
    } catch (error) {
      console.error("open_html_viewer failed:", error);
    }
  }
  const url = URL.createObjectURL(new Blob([html], { type: "text/html;charset=utf-8" }));
  setTimeout(() => URL.revokeObjectURL(url), OBJECT_URL_LIFETIME_MS);
  window.open(url, "_blank");
}
