import { createStore } from "zustand";
import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { subscribe } from "@/bridge/events";
import type { UpdateOffer, UpdateProgress } from "@/bridge/records";
import { checkForUpdate, downloadAndInstall, releaseUpdate } from "@/bridge/updater";
import { errorText } from "@/support/errorText";
import { isInstallationRunning, type UpdatePhase } from "./updateController";
import { readUpdateSnooze, snoozeUpdate, type UpdateSnooze } from "./updateSnooze";

const FIRST_CHECK_DELAY_MS = 15_000;
const CHECK_INTERVAL_MS = 6 * 60 * 60 * 1000;

interface UpdateState {
  update: UpdateOffer | null;
  recording: boolean;
  snooze: UpdateSnooze | null;
  phase: UpdatePhase;
  progress: number | null;
  /** Moves only at a check and at "Later", so an expired snooze waits for the next check. */
  now: number;
  appVersion: string | null;
}

const log = (message: string) => void appendAppLog(`[update] ${message}`);

/** Checks for updates on a schedule, and installs the one that the user accepts. */
export class UpdateFlow {
  readonly store = createStore<UpdateState>(() => ({
    update: null,
    recording: false,
    snooze: readUpdateSnooze(),
    phase: "idle",
    progress: null,
    now: Date.now(),
    appVersion: null,
  }));

  /** Answers the function that stops it. */
  start(): () => void {
    invoke("app/version").then(
      (appVersion) => this.store.setState({ appVersion }),
      () => {},
    );
    const stopFollowing = this.followRecording();
    const firstCheck = setTimeout(() => this.check(), FIRST_CHECK_DELAY_MS);
    const laterChecks = setInterval(() => this.check(), CHECK_INTERVAL_MS);
    return () => {
      stopFollowing();
      clearTimeout(firstCheck);
      clearInterval(laterChecks);
    };
  }

  readonly installNow = async (): Promise<void> => {
    const { update, recording } = this.store.getState();
    if (!update || this.busy || recording) return;
    this.store.setState({ phase: "downloading", progress: null });
    log(`installing ${update.version}`);
    try {
      await downloadAndInstall(update, this.trackDownload());
      // Awaited, or the restart could come before the line is written.
      await appendAppLog(`[update] installed ${update.version}, relaunching`);
      await invoke("process/restart");
    } catch (error) {
      log(`install failed: ${errorText(error)}`);
      this.store.setState({ phase: "error" });
    }
  };

  readonly later = (): void => {
    const { update } = this.store.getState();
    if (!update || this.busy) return;
    const now = Date.now();
    this.store.setState({ now, snooze: snoozeUpdate(update.version, now), phase: "idle" });
    log(`later ${update.version}`);
  };

  private get busy(): boolean {
    return isInstallationRunning(this.store.getState().phase);
  }

  private followRecording(): () => void {
    let heardChange = false;
    invoke("get_recording_state").then(
      (state) => {
        if (!heardChange) this.store.setState({ recording: state.is_recording });
      },
      () => {},
    );
    return subscribe("recording-state-changed", (state) => {
      heardChange = true;
      this.store.setState({ recording: state.is_recording });
    });
  }

  private async check(): Promise<void> {
    if (this.busy) return;
    try {
      const found = await checkForUpdate();
      this.store.setState({ now: Date.now() });
      if (found) this.hold(found);
      else log("up to date");
    } catch (error) {
      log(`check failed: ${errorText(error)}`);
    }
  }

  private hold(found: UpdateOffer): void {
    log(`available ${found.current_version} -> ${found.version}`);
    const held = this.store.getState().update;
    // An installation that began during the check still needs the offer it was started with.
    const [kept, dropped] = this.busy ? [held, found] : [found, held];
    this.store.setState({ update: kept });
    if (dropped && dropped.id !== kept?.id) void releaseUpdate(dropped);
  }

  private trackDownload(): (event: UpdateProgress) => void {
    let total = 0;
    let received = 0;
    return (event) => {
      if (event.stage === "finished") return this.store.setState({ phase: "installing" });
      if (event.stage === "started") total = event.content_length ?? 0;
      else received += event.chunk_length;
      this.store.setState({ progress: wholePercent(received, total) });
    };
  }
}

function wholePercent(received: number, total: number): number | null {
  return total > 0 ? Math.min(100, Math.round((received * 100) / total)) : null;
}
