import type { Workspace } from "@/service/workspaceRecord";

type SearchScope =
  | { kind: "empty" }
  | { kind: "all"; workspaceIds?: undefined }
  | { kind: "narrowed"; workspaceIds: string[] };

/** "All" names no workspaces, which leaves it to the service to say what the user can access. */
export function scopeOf(workspaces: Workspace[], selectedIds: string[]): SearchScope {
  const workspaceIds = idsOf(workspaces).filter((id) => selectedIds.includes(id));
  if (workspaceIds.length === 0) return { kind: "empty" };
  if (workspaceIds.length === workspaces.length) return { kind: "all" };
  return { kind: "narrowed", workspaceIds };
}

export function idsOf(workspaces: Workspace[]): string[] {
  return workspaces.map((workspace) => workspace.id);
}

export function sortedByName(workspaces: Workspace[]): Workspace[] {
  return workspaces.toSorted((one, other) => one.name.localeCompare(other.name));
}
