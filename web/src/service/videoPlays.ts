import { asRecord, asText } from "@/support/values";
import { apiClient } from "./apiClient";
import { successData } from "./envelope";
import { getDesktopAnalyticsViewerId } from "./viewerId";

export interface VideoPlayEvent {
  type: "start" | "progress" | "complete";
  clientPlayId: string;
  /** Absent for a start. */
  percent?: number;
}

export interface PlayedDocument {
  documentId: string;
  workspaceId?: string;
}

/** A start is answered with the service's id of the play, which its later events must carry. */
export async function reportVideoPlay(
  { documentId, workspaceId }: PlayedDocument,
  { type, clientPlayId, percent }: VideoPlayEvent,
  playId?: string,
): Promise<string | undefined> {
  const body = await apiClient.post("/analytics/pro/video-plays", {
    documentId,
    workspaceId,
    viewerUuid: getDesktopAnalyticsViewerId() ?? undefined,
    clientPlayId,
    playId,
    event: type,
    percent,
  });
  return asText(asRecord(successData(body)).playId);
}
