import { useEffect } from "react";
import { appendAppLog } from "@/bridge/appLog";
import { type CurrentUser, getCurrentUser } from "@/service/currentUser";
import { clearWorkspaceListCache } from "@/service/workspaceListCache";
import { authStore, FALLBACK_USER_ID } from "@/state/authStore";
import { usePageEvent } from "@/support/pageEvents";
import type { AuthController } from "./useDesktopAuth";

/** Fills `authStore` from the controller, and tells it of a sign-out that began anywhere else. */
export function useAuthStoreSync({ authenticated, loading, user, logout }: AuthController): void {
  const email = user?.email;

  usePageEvent("quillora-auth-error-logout", () => {
    void appendAppLog("[auth] auth error logout triggered → returning to login screen");
    void logout();
  });

  useEffect(() => {
    if (!authenticated) return authStore.getState().logout();
    let stale = false;
    void getCurrentUser().then((currentUser) => {
      if (!stale) storeUser(currentUser, email);
    });
    return () => {
      stale = true;
    };
  }, [authenticated, email]);

  useEffect(() => {
    if (!authenticated) return;
    return authStore.subscribe((state, previous) => {
      if (previous.isAuthenticated && !state.isAuthenticated) void logout();
    });
  }, [authenticated, logout]);

  // However the session ended, its workspaces are not for the next user to see.
  useEffect(() => {
    if (!loading && !authenticated) void clearWorkspaceListCache();
  }, [loading, authenticated]);
}

function storeUser(user: CurrentUser | null, knownEmail: string | undefined): void {
  const { login } = authStore.getState();
  if (!user) {
    void appendAppLog(
      "[auth] App: getCurrentUser returned null — skipping authStore.login (session stays until interceptor logout)",
    );
    if (knownEmail) login({ id: FALLBACK_USER_ID, email: knownEmail });
    return;
  }

  const { userId, activeWorkspaceId } = user;
  const email = user.email || knownEmail || "";
  login({ id: userId || FALLBACK_USER_ID, email, activeWorkspaceId });
  void appendAppLog(`[auth] me workspace=${activeWorkspaceId ?? "none"} email=${email || "?"}`);
}
