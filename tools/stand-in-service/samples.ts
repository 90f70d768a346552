/** Made-up media, computed so that the repository holds no binary samples. */

export const SAMPLE_SCREEN = { width: 1280, height: 720 };
export const SAMPLE_BUTTON = { x: 1100, y: 140 };

const SAMPLE_RATE = 16_000;
const NOTE_SECONDS = 0.4;
const NOTES_IN_HERTZ = [523.25, 659.25, 783.99];
const LOUDNESS = 9000;
const WAV_HEADER_BYTES = 44;

export function sampleScreenshot(): string {
  const { width, height } = SAMPLE_SCREEN;
  const rows = [0, 1, 2, 3, 4].map(
    (row) => `<rect x="300" y="${210 + row * 92}" width="900" height="68" rx="10" fill="#f1f3f7"/>`,
  );
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"
      viewBox="0 0 ${width} ${height}" font-family="sans-serif">
    <rect width="100%" height="100%" fill="#fff"/>
    <rect width="240" height="100%" fill="#e6ebfc"/>
    <rect width="100%" height="64" fill="#27304d"/>
    <text x="300" y="152" font-size="36" fill="#27304d">A made-up screen</text>
    <rect x="${SAMPLE_BUTTON.x - 100}" y="${SAMPLE_BUTTON.y - 26}" width="200" height="52" rx="10"
      fill="#2f5bea"/>
    ${rows.join("")}
  </svg>`;
}

export function sampleFavicon(host: string, size: number): string {
  const letter = /[a-z0-9]/i.exec(host.replace(/^www\./, ""))?.[0].toUpperCase() ?? "?";
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 64 64">
    <rect width="64" height="64" rx="14" fill="#27304d"/>
    <text x="32" y="45" font-size="36" font-family="sans-serif" text-anchor="middle"
      fill="#fff">${letter}</text>
  </svg>`;
}

/** A rising chime in place of a voice. */
export function sampleVoice(): Buffer {
  const noteLength = SAMPLE_RATE * NOTE_SECONDS;
  const samples = NOTES_IN_HERTZ.flatMap((hertz) =>
    Array.from({ length: noteLength }, (_, index) => {
      const fade = 1 - index / noteLength;
      return LOUDNESS * fade * Math.sin((2 * Math.PI * hertz * index) / SAMPLE_RATE);
    }),
  );
  const pcm = Buffer.from(Int16Array.from(samples).buffer);
  return Buffer.concat([wavHeader(pcm.length), pcm]);
}

function wavHeader(pcmBytes: number): Buffer {
  const header = Buffer.alloc(WAV_HEADER_BYTES);
  header.write("RIFF", 0);
  header.writeUInt32LE(WAV_HEADER_BYTES - 8 + pcmBytes, 4);
  header.write("WAVEfmt ", 8);
  header.writeUInt32LE(16, 16); // length of the format block
  header.writeUInt16LE(1, 20); // uncompressed
  header.writeUInt16LE(1, 22); // channels
  header.writeUInt32LE(SAMPLE_RATE, 24);
  header.writeUInt32LE(SAMPLE_RATE * 2, 28); // bytes a second
  header.writeUInt16LE(2, 32); // bytes a sample
  header.writeUInt16LE(16, 34); // bits a sample
  header.write("data", 36);
  header.writeUInt32LE(pcmBytes, 40);
  return header;
}
