import { appendAppLog } from "@/bridge/appLog";
import { positionOf } from "@/steps/clickPoint";
import type { EventRecord } from "@/steps/eventRecord";
import type { PreviousStep } from "@/steps/previousSteps";
import { cutText } from "@/support/cutText";
import { asNumber, asRecord } from "@/support/values";
import { apiClient } from "./apiClient";
import { extractApiErrorMessage } from "./apiError";
import { dataUnlessNull } from "./envelope";

const PREVIEW_PATH = "/steps/preview-ai-description";
const SOURCE = "desktop";
const LOGGED_KEY_LENGTH = 24;
const LOGGED_TITLE_LENGTH = 60;

interface StepPreview {
  title: string;
  description: string;
}

/** Asks the service to describe one step from its uploaded screenshot. Never fails. */
export async function previewAiDescription(
  geminiDerivative: string,
  workspaceId: string,
  record: EventRecord,
  previousSteps: PreviousStep[],
): Promise<StepPreview | undefined> {
  const eventData = buildPreviewEventData(record);
  void appendAppLog(
    `[api] POST ${PREVIEW_PATH} workspace=${workspaceId}` +
      ` gemini=${cutText(geminiDerivative, LOGGED_KEY_LENGTH)}… source=${SOURCE}` +
      ` previousSteps=${previousSteps.length}${describeClick(eventData)}`,
  );
  try {
    const body = await apiClient.post(PREVIEW_PATH, {
      workspaceId,
      geminiDerivative,
      source: SOURCE,
      eventData,
      previousSteps: previousSteps.length > 0 ? previousSteps : undefined,
    });
    return readPreview(dataUnlessNull(body));
  } catch (error) {
    void appendAppLog(`[api] preview-ai failed: ${extractApiErrorMessage(error)}`);
    return undefined;
  }
}

function buildPreviewEventData(record: EventRecord): EventRecord {
  const clickInCrop = asRecord(record.clickInCrop);
  return {
    kind: record.kind ?? record.type,
    type: record.type ?? record.kind,
    position: record.position,
    viewport: record.viewport,
    rawPosition: record.rawPosition,
    text: record.description ?? record.text,
    description: record.description,
    field_name: record.field_name ?? record.fieldName,
    fieldName: record.fieldName,
    input_value: record.input_value,
    button: record.button,
    click_count: record.click_count,
    target_tag: record.target_tag,
    element: record.element,
    captureSource: SOURCE,
    clickInCropX: asNumber(record.clickInCropX) ?? asNumber(clickInCrop.x),
    clickInCropY: asNumber(record.clickInCropY) ?? asNumber(clickInCrop.y),
    clickInCrop: record.clickInCrop,
  };
}

function describeClick(eventData: EventRecord): string {
  const { clickInCropX: x, clickInCropY: y } = eventData;
  if (x !== undefined && y !== undefined) return ` clickInCrop=(${x},${y})`;
  const position = positionOf(eventData);
  return position ? ` click=(${position.x},${position.y})` : "";
}

function readPreview(answer: unknown): StepPreview | undefined {
  const { title, description } = asRecord(answer);
  if (typeof title !== "string" || typeof description !== "string") {
    void appendAppLog("[api] preview-ai unexpected response shape");
    return undefined;
  }
  void appendAppLog(`[api] preview-ai ok title="${cutText(title, LOGGED_TITLE_LENGTH)}"`);
  return { title, description };
}
