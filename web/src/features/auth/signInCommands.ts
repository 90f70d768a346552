import { invoke } from "@/bridge/commands";
import { getApiBase, getWebBase } from "@/service/addresses";
import { getDesktopAnalyticsViewerId } from "@/service/viewerId";

export async function setAuthConfig(): Promise<void> {
  await invoke("set_auth_config", { apiBase: getApiBase() });
}

export async function startBrowserLogin(): Promise<void> {
  await invoke("start_browser_login", { dashboardUrl: getWebBase(), apiBase: getApiBase() });
}

/** Takes the token alone, or as it stands in an Authorization header. */
export async function devSetAccessToken(text: string): Promise<void> {
  await invoke("dev_set_access_token", {
    accessToken: text.trim().replace(/^bearer \s*/i, ""),
    refreshToken: null,
    userEmail: null,
    deviceId: getDesktopAnalyticsViewerId(),
  });
}
