// An audio worklet: it is loaded from its source text, so it can import nothing.

const TARGET_RATE = 16000;
const FRAME_SAMPLES = 1600;
const ENCODING = "pcm_s16le";
const WAVE_WINDOW = 640;
const WAVE_ATTACK = 0.55;
const WAVE_RELEASE = 0.22;

const RENDER_BLOCK_SAMPLES = 128;
const MIN_SAMPLE = -32768;
const MAX_SAMPLE = 32767;

function mixToMono(channels) {
  const mono = new Float32Array(channels[0]?.length || RENDER_BLOCK_SAMPLES);
  for (let index = 0; channels.length > 0 && index < mono.length; index += 1) {
    let sum = 0;
    for (const channel of channels) sum += channel?.[index] || 0;
    mono[index] = sum / channels.length;
  }
  return mono;
}

/** Turns whatever the microphone delivers into 100 ms PCM frames and a level every 40 ms. */
class PcmCaptureProcessor extends AudioWorkletProcessor {
  input = new Float32Array(0);
  inputPos = 0;
  frame = new Int16Array(FRAME_SAMPLES);
  frameFill = 0;
  wavePeak = 0;
  waveFill = 0;
  waveLevel = 0;

  process(inputs) {
    this.resample(mixToMono(inputs[0] ?? []));
    return true;
  }

  resample(mono) {
    const samples = new Float32Array(this.input.length + mono.length);
    samples.set(this.input);
    samples.set(mono, this.input.length);
    const step = sampleRate > 0 ? sampleRate / TARGET_RATE : 1;

    let pos = this.inputPos;
    for (; pos + 1 < samples.length; pos += step) {
      const index = Math.floor(pos);
      this.pushSample(samples[index] + (samples[index + 1] - samples[index]) * (pos - index));
    }

    // The position may lie beyond this block. Keeping the overshoot is what makes the rate exact.
    const consumed = Math.min(Math.floor(pos), samples.length);
    this.input = samples.subarray(consumed);
    this.inputPos = pos - consumed;
  }

  pushSample(sample) {
    const clamped = Math.max(-1, Math.min(1, sample));
    this.trackLevel(Math.abs(clamped));
    this.frame[this.frameFill] = Math.round(clamped * (clamped < 0 ? -MIN_SAMPLE : MAX_SAMPLE));
    this.frameFill += 1;
    if (this.frameFill === FRAME_SAMPLES) this.postFrame();
  }

  trackLevel(amplitude) {
    this.wavePeak = Math.max(this.wavePeak, amplitude);
    this.waveFill += 1;
    if (this.waveFill < WAVE_WINDOW) return;

    const distance = this.wavePeak - this.waveLevel;
    this.waveLevel += distance * (distance > 0 ? WAVE_ATTACK : WAVE_RELEASE);
    this.port.postMessage({ type: "wave", peaks: [this.waveLevel] });
    this.wavePeak = 0;
    this.waveFill = 0;
  }

  postFrame() {
    const pcm = new ArrayBuffer(this.frame.byteLength);
    const bytes = new DataView(pcm);
    this.frame.forEach((sample, index) => {
      bytes.setInt16(index * Int16Array.BYTES_PER_ELEMENT, sample, true);
    });
    this.port.postMessage({ encoding: ENCODING, pcm }, [pcm]);
    this.frameFill = 0;
  }
}

registerProcessor("pcm-capture", PcmCaptureProcessor);
