import { appendAppLog } from "@/bridge/appLog";
import { stopTracks } from "@/narration/microphonePermission";
import workletSource from "@/narration/pcmCaptureProcessor.js?raw";
import { asList, asRecord, isFiniteNumber } from "@/support/values";
import { finishesWithin, settlesWithin } from "@/support/waiting";

const CONSTRAINTS: MediaStreamConstraints = {
  audio: { channelCount: 1, echoCancellation: true, noiseSuppression: true },
  video: false,
};

const OUTPUT_START_WAIT_MS = 2_000;
/**
 * The web view's audio can hang as well as fail. Neither step waits on a device or the network,
 * so one that takes this long will not end, and the microphone must not stay open meanwhile.
 */
const AUDIO_SETUP_WAIT_MS = 5_000;

interface MicrophoneListener {
  onFrame(pcm: Uint8Array): void;
  onLevels(levels: number[]): void;
  /** The device went away, or its stream was ended from outside. */
  onGone(): void;
}

/** One use of the microphone. `close` may come at any moment, even while `open` still waits. */
export class Microphone {
  private readonly lifetime = new AbortController();
  private stream?: MediaStream;

  constructor(private readonly listener: MicrophoneListener) {}

  private get isClosed(): boolean {
    return this.lifetime.signal.aborted;
  }

  get streamOpened(): boolean {
    return this.stream !== undefined;
  }

  get isLive(): boolean {
    return this.stream?.active === true;
  }

  async open(): Promise<void> {
    const stream = await this.freshMediaDevices().getUserMedia(CONSTRAINTS);
    this.stream = stream;
    this.onClose(() => stopTracks(stream));
    if (this.isClosed) return;
    this.watchTracks(stream);
    void appendAppLog("[voice] microphone stream open");

    const context = new AudioContext();
    this.onClose(() => {
      if (context.state !== "closed") context.close().catch(ignoreAudioFailure);
    });
    // WebKitGTK deadlocks when the output starts while the worklet's thread is still setting up.
    // A new context would start by itself, so it is held until that thread is idle.
    await finishesWithin(AUDIO_SETUP_WAIT_MS, context.suspend(), "suspending the audio");
    await finishesWithin(AUDIO_SETUP_WAIT_MS, loadWorklet(context), "loading the audio worklet");
    await settlesWithin(OUTPUT_START_WAIT_MS, resumeIfSuspended(context));
    if (this.isClosed) return;

    this.connectGraph(context, stream);
    this.keepRunning(context);
  }

  close(): void {
    this.lifetime.abort();
  }

  private watchTracks(stream: MediaStream): void {
    for (const track of stream.getTracks()) {
      track.onended = () => {
        if (!this.isClosed) this.listener.onGone();
      };
      this.onClose(() => {
        track.onended = null;
      });
    }
  }

  private onClose(release: () => void): void {
    if (this.isClosed) release();
    else this.lifetime.signal.addEventListener("abort", release);
  }

  /**
   * WebKit holds back a frame's second request until its window shows, and ours is hidden during
   * a capture. So each request comes from a new frame, which lasts as long as its stream.
   */
  private freshMediaDevices(): MediaDevices {
    const frame = document.createElement("iframe");
    frame.hidden = true;
    document.body.append(frame);
    this.onClose(() => frame.remove());
    return (frame.contentWindow ?? window).navigator.mediaDevices;
  }

  private connectGraph(context: AudioContext, stream: MediaStream): void {
    const source = context.createMediaStreamSource(stream);
    const worklet = new AudioWorkletNode(context, "pcm-capture");
    // Only a graph that reaches the output is run; the gain of zero keeps it unheard.
    const gain = context.createGain();
    gain.gain.value = 0;
    this.onClose(() => {
      worklet.port.close();
      for (const node of [worklet, source, gain]) node.disconnect();
    });

    worklet.port.onmessage = ({ data }) => this.receive(data);
    source.connect(worklet).connect(gain).connect(context.destination);
  }

  /** The web view may suspend the audio of a hidden window, and ours is hidden while it records. */
  private keepRunning(context: AudioContext): void {
    const resume = () => resumeIfSuspended(context);
    const { signal } = this.lifetime;
    context.addEventListener("statechange", resume, { signal });
    document.addEventListener("visibilitychange", resume, { signal });
    void resume().then(() =>
      appendAppLog(`[voice] audio context ${context.state} visibility ${document.visibilityState}`),
    );
  }

  private receive(message: unknown): void {
    if (this.isClosed) return;
    const { type, peaks, encoding, pcm } = asRecord(message);
    if (type === "wave") {
      this.listener.onLevels(asList(peaks).filter(isFiniteNumber));
    } else if (encoding === "pcm_s16le" && pcm instanceof ArrayBuffer) {
      this.listener.onFrame(new Uint8Array(pcm));
    }
  }
}

async function resumeIfSuspended(context: AudioContext): Promise<void> {
  if (context.state === "suspended") await context.resume().catch(ignoreAudioFailure);
}

async function loadWorklet(context: AudioContext): Promise<void> {
  const url = URL.createObjectURL(new Blob([workletSource], { type: "application/javascript" }));
  try {
    await context.audioWorklet.addModule(url);
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** A context that will not resume shows as a silent microphone; one that will not close is gone. */
function ignoreAudioFailure(): void {}
