import type { DocumentRecord, DocumentStepRecord } from "@/service/documentRecord";

const RUNNING = ["pending", "processing"];

export function isVideoGenerating(document: DocumentRecord): boolean {
  return (
    RUNNING.includes(document.videoGenerationStatus) ||
    RUNNING.includes(document.soundGenerationStatus)
  );
}

export function isDescriptionPending(step: DocumentStepRecord): boolean {
  return step.aiDescriptionStatus === "pending";
}
