import { emitTo, subscribe } from "@/bridge/events";
import type { VoiceStatusMessage } from "@/bridge/records";
import {
  endVoiceSession,
  startVoiceSession,
  stopVoiceAudio,
  subscribeVoiceEvents,
  type VoiceEvent,
} from "@/narration/voiceSession";
import { captureStore } from "@/state/captureStore";
import { Listening } from "./listening";

/** The voice switch: the floating bar flips it, and hears back how the microphone is doing. */
export class VoiceNarration {
  private mounted = false;
  private recording = false;
  private voiceOn = false;
  private starting = false;
  private listening?: Listening;

  /** Answers the function that unmounts, which closes the microphone but not the session. */
  mount(): () => void {
    this.mounted = true;
    const stopEvents = subscribeVoiceEvents((event) => this.relay(event));
    const stopRequests = subscribe("voice-toggle-requested", () => void this.toggle());
    if (this.voiceOn) this.startMicrophone();

    return () => {
      this.mounted = false;
      stopRequests();
      stopEvents();
      this.listening?.stop();
      // The bar outlives a sign-out, and must not go on saying that voice is on.
      if (this.voiceOn) sendStatusToBar({ listening: false, hearing: false });
    };
  }

  /**
   * However the recording ends, nobody is left to turn voice off: the bar is gone. So the
   * microphone closes with it, and the session waits for the closing commit.
   */
  followRecording(recording: boolean): void {
    const ended = this.recording && !recording;
    this.recording = recording;
    if (!ended) return;
    this.voiceOn = false;
    this.listening?.stop();
    stopVoiceAudio();
  }

  private async toggle(): Promise<void> {
    const { isCapturing, captureMetadata } = captureStore.getState();
    if (!isCapturing || !this.recording || this.starting) return;
    if (this.voiceOn) {
      // The old session's commits go on landing on their steps, without holding up a new one.
      void endVoiceSession();
      return;
    }
    this.starting = true;
    const started = await startVoiceSession(captureMetadata);
    this.starting = false;
    if (!started) return;
    if (!this.recording) {
      stopVoiceAudio();
      return;
    }
    this.voiceOn = true;
    if (this.mounted) this.startMicrophone();
  }

  private startMicrophone(): void {
    this.listening?.stop();
    this.listening = new Listening();
    void this.listening.start();
  }

  private relay(event: VoiceEvent): void {
    if (event.type === "level") {
      emitTo("capture-float", "voice-level", { levels: event.levels }).catch(ignoreMissingBar);
    } else if (event.type === "status") {
      const { type: _, ...status } = event;
      // Whoever ends the session turns voice off this way: the toggle, a completion, a discard.
      if (!status.listening) {
        this.voiceOn = false;
        this.listening?.stop();
      }
      sendStatusToBar(status);
    }
  }
}

function sendStatusToBar(status: VoiceStatusMessage): void {
  emitTo("capture-float", "voice-status", status).catch(ignoreMissingBar);
}

function ignoreMissingBar(): void {}
