import { truncateTitle } from "@/steps/stepTitles";
import { asList, asNumber, asRecord, asText, isRecord } from "@/support/values";
import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { getDocument } from "./documentLookup";
import { type DocumentRecord, mapDocument } from "./documentRecord";
import { acceptedBody, dataOrBody, dataUnlessNull, throwIfRefused } from "./envelope";
import { asId } from "./recordId";

interface DocumentQuery {
  workspaceId: string;
  search?: string;
  limit: number;
  sortBy: "createdAt";
  order: "desc";
}

interface DocumentPage {
  documents: DocumentRecord[];
  total: number;
  page: number;
  limit: number;
}

interface CaptureSummary {
  firstAction: string;
  totalSteps: number;
  stepTitles: string[];
}

interface NewDocument {
  title: string;
  description: string;
  workspaceId: string;
  creationMode: "desktop";
  captureMetadata: CaptureSummary & { captureDuration: number };
}

export interface NewCaptureStep {
  order: number;
  title: string;
  eventData: object;
  screenshotOriginal?: string;
  screenshotEdited?: string;
  screenshotGeminiDerivative?: string;
  aiDescription?: string | null;
}

const DEFAULT_PAGE_LIMIT = 20;
const STEPS_NOT_SAVED = "Failed to save capture steps";
const LIST_FAILED = "Failed to load documents";

export const documentService = {
  getDocument,

  async getDocuments(query: DocumentQuery): Promise<DocumentPage> {
    const params = { ...query, search: query.search?.trim() || undefined };
    const body = acceptedBody(await apiClient.get("/documents", { params }), LIST_FAILED);
    const { total, page, limit } = asRecord(body.pagination);
    return {
      documents: asList(body.data).filter(isRecord).map(mapListedDocument),
      total: asNumber(total) ?? 0,
      page: asNumber(page) ?? 1,
      limit: asNumber(limit) ?? DEFAULT_PAGE_LIMIT,
    };
  },

  async generateTitleFromSteps(
    steps: { title: string }[],
    fallbackTitle: string,
    captureMetadata: CaptureSummary,
  ): Promise<{ title?: string }> {
    const request = { steps, title: fallbackTitle, captureMetadata };
    const body = await apiClient.post("/documents/generate-title-from-steps", request);
    return { title: asText(asRecord(dataOrBody(body)).title) };
  },

  async createDocument(record: NewDocument): Promise<DocumentRecord> {
    const created = mapDocument(dataOrBody(await apiClient.post("/documents", record)));
    if (!created.id) throw new Error("Failed to create document");
    return created;
  },

  async createCaptureSteps(
    documentId: string,
    steps: NewCaptureStep[],
  ): Promise<{ order: number; stepId: string }[]> {
    const path = `/documents/${pathSegment(documentId)}/capture-steps`;
    const body = await apiClient.post(path, { steps: steps.map(toCaptureStepBody) });
    throwIfRefused(body, STEPS_NOT_SAVED);
    const saved = asRecord(dataUnlessNull(body)).steps;
    if (!Array.isArray(saved)) throw new Error(STEPS_NOT_SAVED);
    return saved
      .map(asRecord)
      .map(({ order, stepId }) => ({ order: Number(order), stepId: asId(stepId) ?? "" }));
  },

  async incrementView(
    id: string,
    options: { viewSource?: string; viewerUuid?: string | null } = {},
  ): Promise<void> {
    await apiClient.post(`/documents/${pathSegment(id)}/view`, {
      viewSource: options.viewSource ?? "workspace",
      viewerUuid: options.viewerUuid ?? undefined,
    });
  },
};

/** A listed document may give only a count of its steps, which must not read as "no steps". */
function mapListedDocument(record: Record<string, unknown>): DocumentRecord {
  return mapDocument({ ...record, steps: record.steps ?? record.stepCount });
}

function toCaptureStepBody(step: NewCaptureStep): NewCaptureStep {
  return {
    order: step.order,
    title: truncateTitle(step.title),
    eventData: step.eventData,
    screenshotOriginal: step.screenshotOriginal || undefined,
    screenshotEdited: step.screenshotEdited || undefined,
    screenshotGeminiDerivative: step.screenshotGeminiDerivative || undefined,
    aiDescription: step.aiDescription?.trim() || undefined,
  };
}
