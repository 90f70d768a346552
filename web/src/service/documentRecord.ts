import { asList, asNumber, asRecord, asText, isRecord } from "@/support/values";
import { asId } from "./recordId";

export interface DocumentStepRecord {
  id: string;
  order?: number;
  title: string;
  instruction?: string;
  stepType?: string;
  /** Its fields depend on the kind of the event and on the client that recorded it. */
  eventData?: Record<string, unknown>;
  imageUrl?: string;
  imageKey?: string;
  metadata?: unknown;
  createdAt?: string;
  aiDescription: string | null;
  aiDescriptionStatus: string;
  aiDescriptionError: string | null;
}

/** The web page on which a guide was recorded; a desktop capture has none. */
interface DocumentSite {
  initialUrl?: string;
  domain?: string;
  favicon?: string;
}

export interface DocumentRecord extends DocumentSite {
  id: string;
  title: string;
  description: string;
  author: { id?: string; name?: string; avatar: string | null };
  workspaceId?: string;
  createdAt?: string;
  updatedAt?: string;
  /** The steps, or only how many there are. */
  steps: DocumentStepRecord[] | number;
  stepCount?: number;
  duration: string;
  views: number;
  isStarred: boolean;
  thumbnail: string | null;
  tags: string[];
  variables?: unknown[];
  videoUrl: string | null;
  videoGenerationStatus: string;
  videoGenerationStartedAt: string | null;
  soundGenerationStatus: string;
  captureMetadata?: DocumentSite & { initialPageTitle?: string };
}

const IDLE = "idle";

/** A field of the wrong type counts as absent, so that no answer can break a screen. */
export function mapDocument(value: unknown): DocumentRecord {
  const record = asRecord(value);
  const author = asRecord(record.author);
  return {
    id: asId(record.id || record._id) ?? "",
    title: asText(record.title) ?? "",
    description: asText(record.description) ?? "",
    author: {
      id: asId(author.id),
      name: asText(author.name),
      avatar: asText(author.avatar) ?? null,
    },
    workspaceId: asId(record.workspaceId),
    createdAt: asText(record.createdAt),
    updatedAt: asText(record.updatedAt),
    steps: asNumber(record.steps) ?? mapDocumentSteps(record.steps),
    stepCount: asNumber(record.stepCount),
    duration: asText(record.duration) ?? "",
    views: asNumber(record.views) ?? 0,
    isStarred: false,
    thumbnail: asText(record.thumbnail) ?? null,
    tags: asList(record.tags).flatMap((tag) => asText(tag) ?? []),
    variables: Array.isArray(record.variables) ? record.variables : undefined,
    videoUrl: asText(record.videoUrl) || null,
    videoGenerationStatus: asText(record.videoGenerationStatus) || IDLE,
    videoGenerationStartedAt: asText(record.videoGenerationStartedAt) ?? null,
    soundGenerationStatus: asText(record.soundGenerationStatus) || IDLE,
    captureMetadata: mapCaptureMetadata(record.captureMetadata),
    ...mapSite(record),
  };
}

export function mapDocumentSteps(value: unknown): DocumentStepRecord[] {
  return asList(value).filter(isRecord).map(mapDocumentStep);
}

function mapDocumentStep(step: Record<string, unknown>): DocumentStepRecord {
  return {
    id: asId(step.id ?? step._id) ?? "",
    order: asNumber(step.order),
    title: asText(step.title) ?? "",
    instruction: asText(step.instruction),
    stepType: asText(step.stepType),
    eventData: isRecord(step.eventData) ? step.eventData : undefined,
    imageUrl: asText(step.imageUrl),
    imageKey: asText(step.imageKey),
    metadata: step.metadata,
    createdAt: asText(step.createdAt),
    aiDescription: asText(step.aiDescription) ?? null,
    aiDescriptionStatus: asText(step.aiDescriptionStatus) || IDLE,
    aiDescriptionError: asText(step.aiDescriptionError) ?? null,
  };
}

function mapCaptureMetadata(metadata: unknown): DocumentRecord["captureMetadata"] {
  if (!isRecord(metadata)) return undefined;
  return { initialPageTitle: asText(metadata.initialPageTitle), ...mapSite(metadata) };
}

function mapSite({ initialUrl, domain, favicon }: Record<string, unknown>): DocumentSite {
  return { initialUrl: asText(initialUrl), domain: asText(domain), favicon: asText(favicon) };
}

/** The public copy of a guide has its steps, but may know nothing of its workspace and video. */
export function mergeVideoFieldsFromPrimary(
  primary: DocumentRecord,
  copy: DocumentRecord,
): DocumentRecord {
  return {
    ...copy,
    workspaceId: primary.workspaceId ?? copy.workspaceId,
    videoUrl: primary.videoUrl ?? copy.videoUrl,
    videoGenerationStatus: primary.videoGenerationStatus,
    videoGenerationStartedAt: primary.videoGenerationStartedAt ?? copy.videoGenerationStartedAt,
    soundGenerationStatus: primary.soundGenerationStatus,
    captureMetadata: copy.captureMetadata ?? primary.captureMetadata,
  };
}
