import { appendAppLog } from "@/bridge/appLog";
import { decodeBase64 } from "@/support/base64";
import { asNumber, asRecord, asText } from "@/support/values";
import { apiClient } from "./apiClient";
import { extractApiErrorMessage } from "./apiError";
import { dataOrBody } from "./envelope";

/** Where the service keeps a screenshot and its variants. A text that it did not send is empty. */
export interface ScreenshotKeys {
  original: string;
  edited: string;
  /** The image prepared for the AI description; without it none can be asked for. */
  geminiDerivative?: string;
  originalUrl: string;
  editedUrl: string;
  clickInCropX?: number;
  clickInCropY?: number;
  cropWidth?: number;
  cropHeight?: number;
}

const CLICK_FIELDS = ["clickX", "clickY", "viewportWidth", "viewportHeight"] as const;
export type ScreenshotClick = Record<(typeof CLICK_FIELDS)[number], number>;

const UPLOAD_PATH = "/files/screenshots/upload";

export const screenshotService = {
  /** `image` is a data URL or the picture itself. */
  async uploadScreenshot(
    image: string | Blob,
    workspaceId: string,
    click?: ScreenshotClick,
  ): Promise<ScreenshotKeys> {
    try {
      const form = uploadForm(image, workspaceId, click);
      void appendAppLog(`[api] POST ${UPLOAD_PATH} workspace=${workspaceId}`);
      // Only the transport knows the boundary, so the content type is left to it.
      const body = await apiClient.post(UPLOAD_PATH, form, { headers: { "Content-Type": null } });
      const keys = mapScreenshotKeys(dataOrBody(body));
      const gemini = keys.geminiDerivative ? "yes" : "no";
      void appendAppLog(`[api] upload ok original=${keys.original || "?"} gemini=${gemini}`);
      return keys;
    } catch (error) {
      void appendAppLog(`[api] upload failed: ${extractApiErrorMessage(error)}`);
      throw error;
    }
  },

  /** Never fails: a leftover picture is no reason to trouble the user. */
  async deleteOrphanedScreenshots(keys: string[] = []): Promise<void> {
    if (keys.length === 0) return;
    try {
      await apiClient.post("/files/screenshots/delete-orphaned", { keys });
    } catch (error) {
      console.warn(
        "[Screenshot Service] Failed to delete orphaned screenshots:",
        extractApiErrorMessage(error),
      );
    }
  },
};

function uploadForm(image: string | Blob, workspaceId: string, click?: ScreenshotClick): FormData {
  const form = new FormData();
  const picture = typeof image === "string" ? dataUrlToBlob(image) : image;
  form.append("screenshot", picture, "screenshot.jpg");
  form.append("workspaceId", workspaceId);
  if (click && CLICK_FIELDS.every((field) => Number.isFinite(click[field]))) {
    for (const field of CLICK_FIELDS) form.append(field, String(click[field]));
  }
  return form;
}

function dataUrlToBlob(dataUrl: string): Blob {
  const type = /^data:([^;,]+)/.exec(dataUrl)?.[1] ?? "image/jpeg";
  return new Blob([decodeBase64(dataUrl.slice(dataUrl.indexOf(",") + 1))], { type });
}

function mapScreenshotKeys(value: unknown): ScreenshotKeys {
  const answer = asRecord(value);
  return {
    original: asText(answer.original) ?? "",
    edited: asText(answer.edited) ?? "",
    geminiDerivative: asText(answer.geminiDerivative),
    originalUrl: asText(answer.originalUrl) ?? "",
    editedUrl: asText(answer.editedUrl) ?? "",
    clickInCropX: readNumber(answer.clickInCropX),
    clickInCropY: readNumber(answer.clickInCropY),
    cropWidth: readNumber(answer.cropWidth),
    cropHeight: readNumber(answer.cropHeight),
  };
}

/** Numbers that went up as form fields can come back as texts. */
function readNumber(value: unknown): number | undefined {
  return asNumber(asText(value)?.trim() ? Number(value) : value);
}
