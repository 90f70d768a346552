import { randomUUID } from "node:crypto";
import { type Guide, type Library, screenshotKeysOf } from "../library";
import { jsonReply, success } from "../reply";
import type { Routes } from "../request";
import {
  anyRecord,
  filledText,
  listOf,
  matching,
  number,
  numberText,
  oneOf,
  optional,
  record,
  text,
  uuid,
} from "../shape";
import { screenshotPath } from "./screenshots";

const listQuery = record({
  workspaceId: filledText,
  search: optional(filledText),
  limit: numberText,
  sortBy: oneOf("createdAt"),
  order: oneOf("desc"),
});
const readQuery = record({ includeSteps: oneOf("true", "false") });
const newDocument = record({
  title: filledText,
  description: text,
  workspaceId: filledText,
  creationMode: oneOf("desktop"),
  captureMetadata: anyRecord,
});
const newStep = record({
  order: number,
  title: matching(/^.{0,100}$/su, "a text of at most 100 characters"),
  eventData: anyRecord,
  screenshotOriginal: optional(filledText),
  screenshotEdited: optional(filledText),
  screenshotGeminiDerivative: optional(filledText),
  aiDescription: optional(filledText),
});
const view = record({ viewSource: filledText, viewerUuid: optional(uuid) });

const withStepCount = (guide: Guide) => ({ ...guide, steps: guide.steps.length });

export function documentRoutes(library: Library) {
  return {
    "GET /api/documents": (request) => {
      const query = request.query(listQuery);
      const workspace = library.workspace(query.workspaceId);
      const search = query.search?.toLowerCase() ?? "";
      const limit = Number(query.limit);
      const guides = library.contents.guides
        .filter((guide) => guide.workspaceId === workspace.id)
        .filter((guide) => guide.title.toLowerCase().includes(search))
        .sort((one, other) => one.createdAt.localeCompare(other.createdAt))
        .reverse();
      const data = guides.slice(0, limit).map(withStepCount);
      return jsonReply({
        success: true,
        data,
        pagination: { total: guides.length, page: 1, limit },
      });
    },

    "GET /api/documents/:id": (request, id) => {
      const guide = library.guide(id);
      return success(
        request.query(readQuery).includeSteps === "true" ? guide : withStepCount(guide),
      );
    },

    "GET /api/steps/documents/:id": (_, id) => success(library.guide(id).steps),

    "POST /api/documents": (request) => {
      const fields = request.json(newDocument);
      library.workspace(fields.workspaceId);
      return success(library.addGuide(fields));
    },

    "POST /api/documents/:id/capture-steps": (request, id) => {
      const guide = library.guide(id);
      const { steps } = request.json(record({ steps: listOf(newStep, { atLeast: 1 }) }));
      // A key that was deleted or never issued would leave the guide without its picture.
      for (const key of steps.flatMap(screenshotKeysOf)) library.screenshot(key);

      const saved = steps.map((step) => {
        const [key] = screenshotKeysOf(step);
        return { ...step, id: randomUUID(), imageUrl: key && screenshotPath(key) };
      });
      guide.steps.push(...saved);
      return success({ steps: saved.map((step) => ({ order: step.order, stepId: step.id })) });
    },

    "POST /api/documents/:id/view": (request, id) => {
      request.json(view);
      return success({ views: ++library.guide(id).views });
    },
  } satisfies Routes;
}
