import { appendAppLog } from "@/bridge/appLog";
import { invoke } from "@/bridge/commands";
import { currentWindow } from "@/bridge/currentWindow";
import { isMicrophoneBlocked, queryMicrophonePermission } from "@/narration/microphonePermission";
import { hasSignal } from "@/narration/pcm";
import {
  currentVoiceSessionId,
  emitVoiceLevels,
  emitVoiceStatus,
  endVoiceSession,
  pushVoiceFrame,
} from "@/narration/voiceSession";
import { errorText } from "@/support/errorText";
import { asRecord } from "@/support/values";
import { Microphone } from "./microphone";

const SILENCE_TIMEOUT_MS = 4_000;

const isSessionOpen = () => currentVoiceSessionId() !== null;

/** Feeds the voice session from the microphone and reports how that goes, until it is stopped. */
export class Listening {
  private readonly microphone = new Microphone({
    onFrame: (pcm) => this.receiveFrame(pcm),
    onLevels: emitVoiceLevels,
    onGone: () => this.reportFailure(new Error("the microphone went away")),
  });
  private stopped = false;
  private receivedFrame = false;
  private heardSignal = false;
  private silenceReported = false;
  private silenceTimer?: ReturnType<typeof setTimeout>;

  async start(): Promise<void> {
    if (!(await this.obtainConsent())) return;
    try {
      await this.microphone.open();
    } catch (error) {
      return this.reportFailure(error);
    }
    if (this.stopped) return;
    this.silenceTimer = setTimeout(() => this.reportSilence(), SILENCE_TIMEOUT_MS);
  }

  stop(): void {
    this.stopped = true;
    clearTimeout(this.silenceTimer);
    this.microphone.close();
  }

  private async obtainConsent(): Promise<boolean> {
    const webViewState = await queryMicrophonePermission();
    if (this.stopped) return false;
    if (webViewState === "prompt") emitVoiceStatus(true, false, "needed");

    const nativeStatus = await invoke("request_microphone_access").catch(() => null);
    void appendAppLog(`[voice] native microphone status=${nativeStatus}`);
    if (this.stopped) return false;
    const blocked = isMicrophoneBlocked(nativeStatus);
    if (blocked) emitVoiceStatus(true, false, "denied");
    return !blocked;
  }

  private receiveFrame(pcm: Uint8Array): void {
    // A stream whose device has gone delivers silence for ever, and says so only here.
    if (!this.microphone.isLive) {
      this.reportFailure(new Error("the microphone went away"));
      return;
    }
    this.receivedFrame = true;
    this.heardSignal ||= hasSignal(pcm);
    pushVoiceFrame(pcm);
    // A muted input goes on delivering zeros, and the bar must go on saying so until it hears.
    if (this.silenceReported && !this.heardSignal) {
      emitVoiceStatus(isSessionOpen(), false, "silent");
    } else {
      emitVoiceStatus(isSessionOpen(), this.microphone.isLive);
    }
  }

  private reportSilence(): void {
    if (this.heardSignal) return;
    this.silenceReported = true;
    void appendAppLog(
      `[voice] no audio from microphone within 4s (frames=${this.receivedFrame}, nonZero=${this.heardSignal})`,
    );
    emitVoiceStatus(isSessionOpen(), false, "silent");
  }

  private reportFailure(error: unknown): void {
    this.microphone.close();
    void appendAppLog(`[voice] microphone failed: ${errorText(error)}`);
    if (this.stopped) return;

    if (asRecord(error).name === "NotAllowedError") {
      void bringWindowForward();
      emitVoiceStatus(true, false, "denied");
    } else {
      // Also after the stream opened: a microphone whose audio cannot be read is no microphone.
      // The end reports "off" at once, so the reason that follows is what stays on the bar.
      void endVoiceSession();
      emitVoiceStatus(false, false, "unavailable");
    }
  }
}

/** The bar has room for two words; the advice on unblocking is in the main window. */
async function bringWindowForward(): Promise<void> {
  try {
    if (await currentWindow.isVisible()) return;
    await currentWindow.show();
    await currentWindow.setFocus();
  } catch (error) {
    void appendAppLog(`[voice] could not show window: ${errorText(error)}`);
  }
}
