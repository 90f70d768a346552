import { asList, asRecord, asText } from "@/support/values";
import { pathSegment } from "./addresses";
import { apiClient } from "./apiClient";
import { failureStatus } from "./apiError";
import { acceptedBody, dataUnlessNull } from "./envelope";
import { asId } from "./recordId";

export interface SearchAnswer {
  summary: string;
  /** The best match first. */
  guideIds: string[];
}

/** A guide as the search shows it. A text that the service did not send is empty. */
export interface AssistantGuide {
  id: string;
  title: string;
  description: string;
  workspaceName: string;
  updatedAt: string;
  /** The titles of its steps. */
  steps: string[];
  shareLink: string;
  introCoverUrl: string;
  thumbnail: string;
  firstStepImageUrl: string;
}

const FORBIDDEN = 403;
const SEARCH_FAILED = "The search gave no answer";
const NOT_FOUND = 404;

export const aiAssistantService = {
  /** Without workspace ids, every workspace that the user can access is searched. */
  async query(text: string, workspaceIds: string[] = []): Promise<SearchAnswer> {
    const request = {
      query: text,
      workspaceIds: workspaceIds.length > 0 ? workspaceIds : undefined,
    };
    const body = acceptedBody(await apiClient.post("/ai-assistant/query", request), SEARCH_FAILED);
    const answer = asRecord(dataUnlessNull(body));
    const guideIds = asList(answer.guideIds).flatMap((id) => asId(id) ?? []);
    return { summary: asText(answer.summary) ?? "", guideIds: [...new Set(guideIds)] };
  },

  async getGuide(id: string, includeSteps = true): Promise<AssistantGuide> {
    const query = includeSteps ? "?includeSteps=true" : "";
    const path = `/ai-assistant/documents/${pathSegment(id)}/guide${query}`;
    const body = await apiClient.get(path).catch((error) => {
      const status = failureStatus(error);
      if (status !== FORBIDDEN && status !== NOT_FOUND) throw error;
      return apiClient.get(`/public${path}`);
    });
    return mapGuide(dataUnlessNull(body), id);
  },
};

function mapGuide(value: unknown, requestedId: string): AssistantGuide {
  const guide = asRecord(value);
  const text = (field: keyof AssistantGuide) => asText(guide[field]) ?? "";
  return {
    id: asId(guide.id) ?? requestedId,
    title: text("title"),
    description: text("description"),
    workspaceName: text("workspaceName"),
    updatedAt: text("updatedAt"),
    steps: asList(guide.steps).map((step) => asText(step) ?? asText(asRecord(step).title) ?? ""),
    shareLink: text("shareLink"),
    introCoverUrl: text("introCoverUrl"),
    thumbnail: text("thumbnail"),
    firstStepImageUrl: text("firstStepImageUrl"),
  };
}
