import type { Library } from "../library";
import { success } from "../reply";
import type { Routes } from "../request";
import { USER } from "../sessions";
import { filledText, matching, optional, record } from "../shape";

const newWorkspace = record({
  name: filledText,
  description: optional(matching(/^.{10,}$/s, "at least 10 characters")),
});

export function workspaceRoutes(library: Library) {
  const { contents } = library;
  return {
    "GET /api/auth/workos/me": () => {
      const { activeWorkspaceId } = contents;
      return success({ user: { userId: USER.id, email: USER.email, activeWorkspaceId } });
    },

    "GET /api/workspaces": () => success({ workspaces: contents.workspaces }),

    "POST /api/workspaces": (request) => {
      const workspace = library.addWorkspace(request.json(newWorkspace));
      contents.activeWorkspaceId = workspace.id;
      return success(workspace);
    },

    "PATCH /api/workspaces/:id/switch": (_, id) => {
      contents.activeWorkspaceId = library.workspace(id).id;
      return success();
    },

    "GET /api/workspaces/:id/members/me/permissions": (_, id) => {
      const documents = { edit: library.workspace(id).canEdit };
      return success({ workspace: { id }, permissions: { documents } });
    },
  } satisfies Routes;
}
