import { getAuthState } from "@/bridge/auth";
import { asRecord, asText, isRecord } from "@/support/values";
import { apiClient } from "./apiClient";
import { failureStatus, messageOf } from "./apiError";
import { asId } from "./recordId";

export interface CurrentUser {
  userId?: string;
  id?: string;
  email?: string;
  activeWorkspaceId?: string;
  subscriptionPlan?: string;
}

type CurrentUserResult =
  | { ok: true; user: CurrentUser | null }
  | { ok: false; error: { status?: number; message: string } };

/** Never fails. Only the status 401 means that the user is signed out. */
export async function fetchCurrentUser(): Promise<CurrentUserResult> {
  try {
    const body = asRecord(await apiClient.get("/auth/workos/me"));
    return { ok: true, user: mapCurrentUser(body.user ?? asRecord(body.data).user) };
  } catch (error) {
    const message = messageOf(error) ?? "Network Error";
    return { ok: false, error: { status: failureStatus(error), message } };
  }
}

export async function getCurrentUser(): Promise<CurrentUser | null> {
  const { authenticated } = await getAuthState();
  if (!authenticated) return null;
  const result = await fetchCurrentUser();
  return result.ok ? result.user : null;
}

function mapCurrentUser(user: unknown): CurrentUser | null {
  if (!isRecord(user)) return null;
  return {
    userId: asId(user.userId),
    id: asId(user.id),
    email: asText(user.email),
    activeWorkspaceId: asId(user.activeWorkspaceId),
    subscriptionPlan: asText(user.subscriptionPlan),
  };
}
