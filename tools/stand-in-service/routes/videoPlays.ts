import { randomUUID } from "node:crypto";
import type { Library } from "../library";
import { badRequest, found, success } from "../reply";
import type { Routes } from "../request";
import { filledText, number, oneOf, optional, record, uuid } from "../shape";

export interface VideoPlay {
  playId: string;
  clientPlayId: string;
  documentId: string;
  /** What was reported after the start, in order. */
  percents: number[];
  completed: boolean;
}

const playEvent = record({
  documentId: filledText,
  workspaceId: filledText,
  viewerUuid: optional(uuid),
  clientPlayId: uuid,
  playId: optional(filledText),
  event: oneOf("start", "progress", "complete"),
  percent: optional(number),
});

export function videoPlayRoutes(library: Library, plays: VideoPlay[]) {
  const start = (documentId: string, clientPlayId: string) => {
    const playId = randomUUID();
    plays.push({ playId, clientPlayId, documentId, percents: [], completed: false });
    return success({ playId });
  };

  return {
    "POST /api/analytics/pro/video-plays": (request) => {
      const { documentId, clientPlayId, playId, event, percent } = request.json(playEvent);
      library.guide(documentId);
      if (event === "start") {
        if (playId || percent !== undefined) throw badRequest("a start has no playId or percent");
        return start(documentId, clientPlayId);
      }

      const matches = (play: VideoPlay) => play.playId === playId && !play.completed;
      const play = found(plays.find(matches), "Play");
      play.percents.push(number(percent, "body.percent"));
      play.completed = event === "complete";
      return success({ playId });
    },
  } satisfies Routes;
}
