import { resolve } from "node:path";
import type { Page } from "playwright-core";
import type { StandInService } from "../../../tools/stand-in-service/server";
import type { Tokens } from "../../../tools/stand-in-service/sessions";
import type { ShellEventName } from "../../../web/src/bridge/events";
import type { PermissionStatus, RecordingState } from "../../../web/src/bridge/records";
import { FakeShell } from "../../../web/src/testing/fakeShell";

declare global {
  interface Window {
    deliverShellEvent(id: string, payload: unknown): void;
  }
}

const done = () => null;

/** Answers every command as a healthy native side would; `answer` replaces any of them. */
export class ScriptedShell extends FakeShell {
  /** Live: a test changes it to grant or withdraw a permission. */
  readonly permissions: PermissionStatus;
  private tokens: Tokens | null = null;
  private recording: RecordingState = { is_recording: false, is_paused: false, event_count: 0 };

  constructor(
    private readonly service: StandInService,
    platform: string,
  ) {
    super();
    this.permissions = {
      platform,
      screen_recording: true,
      accessibility: true,
      microphone: "granted",
    };
    this.answer({
      get_app_logs: () => this.log,
      clear_app_logs: () => this.clearLog(),
      open_external_url: done,
      open_html_viewer: done,

      initialize_capture: done,
      get_recording_state: () => this.recording,
      start_recording: () => this.setRecording({ is_recording: true, is_paused: false }),
      pause_recording: () => this.setRecording({ is_paused: true }),
      resume_recording: () => this.setRecording({ is_paused: false }),
      stop_recording: () => this.setRecording({ is_recording: false, is_paused: false }),

      get_permission_status: () => this.permissions,
      request_accessibility: () => this.permissions,
      request_screen_recording: () => this.permissions,
      request_microphone_access: () => this.permissions.microphone,
      open_privacy_settings: done,
      restart_app: done,

      set_auth_config: done,
      start_browser_login: done,
      get_auth_state: () => this.authState(),
      get_access_token: () => this.tokens?.access_token ?? null,
      refresh_access_token: () => this.refresh(),
      dev_set_access_token: () =>
        Promise.reject("dev_set_access_token is only available in debug builds"),
      sign_out: () => (this.tokens = null),

      "app/version": () => "0.1.17",
      // No event that is addressed to one page has a listener in the other.
      "event/emit_to": ({ event, payload }) => {
        this.emit(event as ShellEventName, payload as never);
        return null;
      },
      "window/show": done,
      "window/hide": done,
      "window/set_focus": done,
      "window/is_visible": () => true,
      "window/start_dragging": done,
      "deep_link/get_current": done,
      "updater/check": done,
      "updater/release": done,
      "process/restart": done,
    });
  }

  /** As when the browser hands over a sign-in. */
  signIn(): void {
    this.tokens = this.service.issueTokens();
    this.emit("auth-success", this.authState());
  }

  /** Gives a page its shell object; it must not have loaded yet. */
  async attachTo(page: Page): Promise<void> {
    await page.exposeFunction("invokeShell", (command: string, args: object) =>
      this.invoke(command, args).then(
        (answer) => ({ answer }),
        (failure) => ({ failure: String(failure) }),
      ),
    );
    await page.exposeFunction("listenToShell", async (event: string, id: string) => {
      await this.listen(event, (payload) => {
        const delivery = page.evaluate((sent) => window.deliverShellEvent(sent.id, sent.payload), {
          id,
          payload,
        });
        // The page may be gone by now.
        delivery.catch(() => {});
      });
    });
    await page.addInitScript({ path: resolve(import.meta.dirname, "pageShell.js") });
  }

  private authState() {
    const authenticated = this.tokens !== null;
    return { authenticated, user_email: authenticated ? this.service.user.email : null };
  }

  private async refresh(): Promise<string> {
    const response = await fetch(`${this.service.origin}/api/auth/refresh`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ refresh_token: this.tokens?.refresh_token }),
    });
    this.tokens = response.ok ? (await response.json()).data : null;
    return this.tokens?.access_token ?? Promise.reject("Session expired");
  }

  private setRecording(changes: Partial<RecordingState>): RecordingState {
    this.recording = { ...this.recording, ...changes };
    this.emit("recording-state-changed", this.recording);
    return this.recording;
  }

  private clearLog(): null {
    this.log.length = 0;
    return null;
  }
}
