import { createStore, useStore } from "zustand";
import { readStoredJson, writeStoredText } from "@/support/localStore";
import { asRecord, asText } from "@/support/values";

const AUTH_SEED_KEY = "quillora-desktop-auth-seed";

/** The id of a signed-in user whom the service has not named. */
export const FALLBACK_USER_ID = "desktop-user";

/** The signed-in user as the pages see it. It is stored in the clear, so it never holds a token. */
export interface DesktopUser {
  id: string;
  email: string;
  activeWorkspaceId?: string;
  subscriptionPlan?: string;
}

interface AuthStore {
  user: DesktopUser | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  isCheckingAuth: boolean;
  permissions: null;
  canCreateDocuments: boolean;
  canCreateAutomations: boolean;
  login(user: DesktopUser): void;
  logout(): void;
  checkPermissions(): void;
  /** Takes the user from the seed record. */
  checkAuth(): void;
}

/** The desktop keeps no workspace permissions here; the service is asked where they matter. */
const DESKTOP_PERMISSIONS = {
  permissions: null,
  canCreateDocuments: true,
  canCreateAutomations: false,
};

function readAuthSeed(): DesktopUser | null {
  const { id, email, activeWorkspaceId, subscriptionPlan } = asRecord(
    readStoredJson(AUTH_SEED_KEY),
  );
  if (typeof id !== "string" || typeof email !== "string") return null;
  return {
    id,
    email,
    activeWorkspaceId: asText(activeWorkspaceId),
    subscriptionPlan: asText(subscriptionPlan),
  };
}

function writeAuthSeed(user: DesktopUser | null): void {
  writeStoredText(AUTH_SEED_KEY, user && JSON.stringify(user));
}

export const authStore = createStore<AuthStore>()((set, get) => ({
  user: null,
  isAuthenticated: false,
  isLoading: false,
  isCheckingAuth: false,
  ...DESKTOP_PERMISSIONS,

  login(user) {
    writeAuthSeed(user);
    set({ user, isAuthenticated: true, isLoading: false });
    get().checkPermissions();
  },

  logout() {
    writeAuthSeed(null);
    set({ user: null, isAuthenticated: false, ...DESKTOP_PERMISSIONS });
  },

  checkPermissions() {
    set(DESKTOP_PERMISSIONS);
  },

  checkAuth() {
    if (get().isCheckingAuth) return;
    set({ isCheckingAuth: true });
    const user = readAuthSeed();
    set({ user, isAuthenticated: user !== null, isLoading: false, isCheckingAuth: false });
    if (user) get().checkPermissions();
  },
}));

export function useAuthStore<Selected>(selector: (state: AuthStore) => Selected): Selected {
  return useStore(authStore, selector);
}
