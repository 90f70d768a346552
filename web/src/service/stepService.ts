import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { type DocumentStepRecord, mapDocumentSteps } from "./documentRecord";
import { dataOrBody, throwIfRefused } from "./envelope";

export const stepService = {
  async getDocumentSteps(documentId: string): Promise<DocumentStepRecord[]> {
    const body = await apiClient.get(`/steps/documents/${pathSegment(documentId)}`);
    throwIfRefused(body, "Failed to load steps");
    return mapDocumentSteps(dataOrBody(body));
  },
};
