import type {
  AuthState,
  PermissionStatus,
  ProxyRequest,
  ProxyResponse,
  RecordingState,
  UpdateOffer,
  WindowLabel,
} from "./records";
import { shellObject } from "./shellObject";

/** Each command that the pages call, written as the function it stands for. */
export interface Commands {
  append_app_log(args: { message: string }): null;
  clear_app_logs(): null;
  get_app_logs(): string[];

  open_external_url(args: { url: string }): null;
  open_html_viewer(args: { html: string; title?: string }): null;

  initialize_capture(): null;
  get_recording_state(): RecordingState;
  start_recording(args: { showFloatingBar: boolean }): RecordingState;
  pause_recording(): RecordingState;
  resume_recording(): RecordingState;
  stop_recording(): RecordingState;

  get_permission_status(): PermissionStatus;
  request_accessibility(): PermissionStatus;
  request_screen_recording(): PermissionStatus;
  request_microphone_access(): string;
  open_privacy_settings(args: { pane: string }): null;
  restart_app(): null;

  set_auth_config(args: { apiBase: string }): null;
  start_browser_login(args: { dashboardUrl: string; apiBase: string }): null;
  get_auth_state(): AuthState;
  get_access_token(): string | null;
  refresh_access_token(): string;
  dev_set_access_token(args: {
    accessToken: string;
    refreshToken: string | null;
    userEmail: string | null;
    deviceId: string | null;
  }): null;
  sign_out(args?: { endBrowserSession: boolean }): null;
  api_proxy_fetch(args: ProxyRequest): ProxyResponse;

  // The shell's own commands, which the window's capability must grant.
  "app/version"(): string;
  "event/emit"(args: { event: string; payload: unknown }): null;
  "event/emit_to"(args: { label: WindowLabel; event: string; payload: unknown }): null;
  "window/show"(): null;
  "window/hide"(): null;
  "window/set_focus"(): null;
  "window/is_visible"(): boolean;
  "window/start_dragging"(): null;
  "deep_link/get_current"(): string[] | null;
  "updater/check"(): UpdateOffer | null;
  "updater/download_and_install"(args: { id: number }): null;
  "updater/release"(args: { id: number }): null;
  "process/restart"(): null;
}

export type CommandName = keyof Commands;

/** A failed command rejects with its plain error text, not with an `Error`. */
export async function invoke<Name extends CommandName>(
  name: Name,
  ...[args]: Parameters<Commands[Name]>
): Promise<ReturnType<Commands[Name]>> {
  return (await shellObject().invoke(name, args ?? {})) as ReturnType<Commands[Name]>;
}
