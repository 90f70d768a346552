import { emitTo, subscribe } from "@/bridge/events";
import type { VoiceStatusMessage } from "@/bridge/records";
import {
  endVoiceSession,
  startVoiceSession,
  subscribeVoiceEvents,
  type VoiceEvent,
} from "@/narration/voiceSession";
import { captureStore } from "@/state/captureStore";
import { Listening } from "./listening";

/** The voice switch: the floating bar flips it, and hears back how the microphone is doing. */
export class VoiceNarration {
  private mounted = false;
  private voiceOn = false;
  private toggling = false;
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

  private async toggle(): Promise<void> {
    const { isCapturing, captureMetadata } = captureStore.getState();
    if (!isCapturing || this.toggling) return;
    this.toggling = true;
    if (this.voiceOn) {
      await endVoiceSession();
    } else {
      this.voiceOn = await startVoiceSession(captureMetadata);
      if (this.voiceOn && this.mounted) this.startMicrophone();
    }
    this.toggling = false;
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
