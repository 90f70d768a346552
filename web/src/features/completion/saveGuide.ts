import { t } from "@/i18n/i18n";
import { getCurrentUser } from "@/service/currentUser";
import type { DocumentRecord } from "@/service/documentRecord";
import { documentService } from "@/service/documentService";
import { stepService } from "@/service/stepService";
import { workspaceService } from "@/service/workspaceService";
import type { CapturedStep, CaptureMetadata } from "@/state/captureStore";
import { countNonNavigationSteps } from "@/steps/navigationSteps";
import { collectStepTitles, planDraftFill, toSavedStep } from "./savedSteps";

const FALLBACK_GUIDE_TITLE = "Desktop Guide";

/** The active workspace, else the first; nothing when the service names none or cannot be asked. */
export async function findWorkspaceId(): Promise<string | undefined> {
  try {
    const active = (await getCurrentUser())?.activeWorkspaceId;
    return active || (await workspaceService.getWorkspaces()).workspaces[0]?.id;
  } catch (error) {
    console.error("Failed to get workspace:", error);
    return undefined;
  }
}

/** A document at the service that is to hold the steps of the capture. */
export interface GuideDraft {
  guide: DocumentRecord;
  workspaceId: string;
  /** The captured steps that any attempt asked it to hold: the service may have kept them. */
  sentIds: Set<string>;
}

/** Names the guide after its steps and creates its document, still without steps. */
export async function createGuide(
  steps: readonly CapturedStep[],
  workspaceId: string,
  page: CaptureMetadata | null,
): Promise<GuideDraft> {
  const summary = buildTitleRequest(steps, countNonNavigationSteps(steps));
  const title = await generateTitle(summary);
  const captureDuration = page?.captureStartTime ? Date.now() - page.captureStartTime : 0;
  const guide = await documentService.createDocument({
    title,
    description: "",
    workspaceId,
    creationMode: "desktop",
    captureMetadata: { ...page, ...summary, captureDuration },
  });
  return { guide, workspaceId, sentIds: new Set() };
}

/** The document holds steps that are not a beginning of the capture's. */
export class ForeignStepsError extends Error {}

export async function saveSteps(draft: GuideDraft, steps: readonly CapturedStep[]) {
  await sendSteps(draft, steps, 0);
}

/**
 * Saves what the document lacks of the steps. An earlier attempt may have saved them all before its
 * answer was lost, or only the first ones before it failed: saving those again would show them twice.
 * Answers false when the document can no longer become the guide, as it holds a step that the user
 * has deleted since.
 */
export async function saveMissingSteps(
  draft: GuideDraft,
  steps: readonly CapturedStep[],
): Promise<boolean> {
  const held = await stepService.getDocumentSteps(draft.guide.id);
  const fill = planDraftFill(held, steps, draft.sentIds);
  if (fill.kind === "foreign") {
    throw new ForeignStepsError(t("extension:capture.draftHoldsOtherSteps"));
  }
  if (fill.kind === "outdated") return false;
  if (fill.from < steps.length) await sendSteps(draft, steps, fill.from);
  return true;
}

/** The steps from that position on, numbered within the whole list. */
async function sendSteps(draft: GuideDraft, steps: readonly CapturedStep[], from: number) {
  const sent = steps.slice(from);
  for (const { id } of sent) draft.sentIds.add(id);
  const saved = sent.map((step, index) => toSavedStep(step, from + index));
  await documentService.createCaptureSteps(draft.guide.id, saved);
}

function buildTitleRequest(steps: readonly CapturedStep[], totalSteps: number) {
  const stepTitles = collectStepTitles(steps);
  return { firstAction: stepTitles[0] ?? "", totalSteps, stepTitles };
}

async function generateTitle(request: ReturnType<typeof buildTitleRequest>): Promise<string> {
  try {
    const steps = request.stepTitles.map((title) => ({ title }));
    const answer = await documentService.generateTitleFromSteps(
      steps,
      FALLBACK_GUIDE_TITLE,
      request,
    );
    return answer.title?.trim() || FALLBACK_GUIDE_TITLE;
  } catch (error) {
    console.error("Failed to generate document title from steps:", error);
    return FALLBACK_GUIDE_TITLE;
  }
}
