import type { Guide, Library } from "../library";
import { success } from "../reply";
import type { Routes, ServiceRequest } from "../request";
import { anyRecord, filledText, listOf, number, oneOf, optional, record, text } from "../shape";

const stepPreview = record({
  workspaceId: filledText,
  geminiDerivative: filledText,
  source: oneOf("desktop"),
  eventData: anyRecord,
  previousSteps: optional(
    listOf(record({ title: text, description: optional(text) }), { atLeast: 1 }),
  ),
});
const titleRequest = record({
  steps: listOf(record({ title: text })),
  title: text,
  captureMetadata: record({ firstAction: text, totalSteps: number, stepTitles: listOf(text) }),
});
const search = record({
  query: filledText,
  workspaceIds: optional(listOf(filledText, { atLeast: 1 })),
});

/** Shorter words, such as "a" and "to", would match nearly every guide. */
const TELLING_WORD = /[\p{L}\p{N}]{3,}/gu;

const counted = (count: number, noun: string) => `${count} ${noun}${count === 1 ? "" : "s"}`;

/** What the real service asks an AI for. Here titles are made up, and a search counts words. */
export function assistantRoutes(library: Library) {
  const wholeGuide = (_: ServiceRequest, id: string) => success(library.guide(id));

  const guideCard = (request: ServiceRequest, id: string) => {
    const { title, description, updatedAt, steps, workspaceId } = library.guide(id);
    return success({
      id,
      title,
      description,
      updatedAt,
      workspaceName: library.workspace(workspaceId).name,
      steps: request.url.searchParams.get("includeSteps") === "true" ? steps : undefined,
      shareLink: `/documents/${id}`,
      firstStepImageUrl: steps[0]?.imageUrl,
    });
  };

  return {
    "POST /api/steps/preview-ai-description": (request) => {
      const { workspaceId, geminiDerivative } = request.json(stepPreview);
      library.workspace(workspaceId);
      const { click } = library.screenshot(geminiDerivative);
      return success({
        title: click ? `Click at ${Math.round(click.x)}, ${Math.round(click.y)}` : "Click",
        description: "A made-up description from the stand-in service.",
      });
    },

    "POST /api/documents/generate-title-from-steps": (request) => {
      const { totalSteps } = request.json(titleRequest).captureMetadata;
      return success({ title: `Made-up guide of ${counted(totalSteps, "step")}` });
    },

    "POST /api/ai-assistant/query": (request) => {
      const { query, workspaceIds } = request.json(search);
      const guideIds = library.contents.guides
        .filter((guide) => workspaceIds?.includes(guide.workspaceId) ?? true)
        .map((guide) => ({ id: guide.id, score: sharedWords(query, guide) }))
        .filter(({ score }) => score > 0)
        .sort((one, other) => other.score - one.score)
        .map(({ id }) => id);
      const hits = counted(guideIds.length, "guide");
      return success({ guideIds, summary: `The stand-in service found your words in ${hits}.` });
    },

    "GET /api/ai-assistant/documents/:id": wholeGuide,
    "GET /api/public/ai-assistant/documents/:id/teach-me": wholeGuide,
    "GET /api/ai-assistant/documents/:id/guide": guideCard,
    "GET /api/public/ai-assistant/documents/:id/guide": guideCard,
  } satisfies Routes;
}

function sharedWords(query: string, { title, description, steps }: Guide): number {
  const content = [title, description, ...steps.map((step) => step.title)].join(" ").toLowerCase();
  const words = query.toLowerCase().match(TELLING_WORD) ?? [];
  return words.filter((word) => content.includes(word)).length;
}
