import { vi } from "vitest";
import { apiClient } from "@/service/apiClient";
import { authStore } from "@/state/authStore";
import { type FakeShell, installFakeShell } from "./fakeShell";

const USER = { id: "u1", email: "ada@example.com", activeWorkspaceId: "w1" };

/** A shell and an auth store in which one user is signed in, with "w1" as the active workspace. */
export function installSignedInShell(): FakeShell {
  authStore.getState().login(USER);
  return installFakeShell({
    get_auth_state: () => ({ authenticated: true, user_email: USER.email }),
  });
}

/** Answers GET requests by path, with a body or a function that gives one. Other paths fail. */
export function answerGets(bodies: Record<string, unknown>) {
  const known: Record<string, unknown> = {
    "/auth/workos/me": () => ({ user: { ...authStore.getState().user, userId: USER.id } }),
    ...bodies,
  };
  return vi.spyOn(apiClient, "get").mockImplementation(async (path, options) => {
    const body = known[path];
    if (body === undefined) throw new Error(`No answer for ${path}`);
    return typeof body === "function" ? body(options?.params) : body;
  });
}
