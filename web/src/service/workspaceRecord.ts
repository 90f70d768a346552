import { asList, asNumber, asRecord, asText } from "@/support/values";
import { asId } from "./recordId";

export interface Workspace {
  id: string;
  name: string;
  /** Absent when empty. */
  description?: string;
  memberCount: number;
}

/** Null for a record without an id: nothing could be done with such a workspace. */
export function normalizeWorkspace(value: unknown): Workspace | null {
  const record = asRecord(value);
  const id = asId(record.id);
  if (!id) return null;
  return {
    id,
    name: asText(record.name) ?? "",
    description: asText(record.description) || undefined,
    memberCount: asNumber(record.memberCount) ?? 0,
  };
}

export function normalizeWorkspaces(value: unknown): Workspace[] {
  return asList(value).flatMap((record) => normalizeWorkspace(record) ?? []);
}
