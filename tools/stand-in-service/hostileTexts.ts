/**
 * Texts that break programs: every script and direction, combining marks, emoji, invisible and
 * control characters, lone surrogates, quotes, markup and long runs. They come from a seed, so that
 * a run that found a fault can be played again, and each one differs from all that came before.
 */

/** The longest run, in UTF-16 units: long enough to cross a buffer or a piece of a message. */
export const LONG_RUN_UNITS = 10 * 1024;

type Random = () => number;
type Kind = (random: Random) => string;

/** First and last code point of a block, written left to right, right to left, or in neither. */
const SCRIPT_BLOCKS: [number, number][] = [
  [0x0041, 0x007a], // Latin
  [0x00c0, 0x024f], // Latin with accents
  [0x0370, 0x03ff], // Greek
  [0x0400, 0x04ff], // Cyrillic
  [0x0531, 0x0587], // Armenian
  [0x05d0, 0x05ea], // Hebrew
  [0x0620, 0x064a], // Arabic
  [0x0700, 0x074f], // Syriac
  [0x0780, 0x07b1], // Thaana
  [0x0904, 0x0939], // Devanagari
  [0x0985, 0x09b9], // Bengali
  [0x0b85, 0x0bb9], // Tamil
  [0x0e01, 0x0e3a], // Thai
  [0x0f40, 0x0f6c], // Tibetan
  [0x10a0, 0x10ff], // Georgian
  [0x1200, 0x137c], // Ethiopic
  [0x13a0, 0x13f5], // Cherokee
  [0x1780, 0x17dd], // Khmer
  [0x1820, 0x1878], // Mongolian, written top to bottom
  [0x3041, 0x3096], // Hiragana
  [0x4e00, 0x9fff], // CJK
  [0xac00, 0xd7a3], // Hangul
  [0xa500, 0xa62b], // Vai
  [0x10900, 0x1091b], // Phoenician, beyond the first plane
  [0x1d400, 0x1d7ff], // mathematical letters
  [0x20000, 0x2a6df], // CJK beyond the first plane
];

const DIRECTION_MARKS = [
  "\u200e", // left-to-right mark
  "\u200f", // right-to-left mark
  "\u061c", // Arabic letter mark
  "\u202a", // the embeddings and overrides, LRE RLE PDF LRO RLO
  "\u202b",
  "\u202c",
  "\u202d",
  "\u202e",
  "\u2066", // the isolates, LRI RLI FSI PDI
  "\u2067",
  "\u2068",
  "\u2069",
];
const COMBINING_BLOCKS: [number, number][] = [
  [0x0300, 0x036f],
  [0x0483, 0x0489],
  [0x1ab0, 0x1ace],
  [0x1dc0, 0x1dff],
  [0x20d0, 0x20f0],
  [0xfe20, 0xfe2f],
];
const EMOJI = [
  "\u{1f600}",
  "\u{1f469}\u200d\u{1f469}\u200d\u{1f467}\u200d\u{1f466}", // a family, joined
  "\u{1f3f3}\ufe0f\u200d\u{1f308}", // a flag, joined
  "\u{1f1e9}\u{1f1ea}", // a flag of two regional letters
  "\u{1f1fa}", // half of one
  "\u{1f44d}\u{1f3fd}", // with a skin tone
  "\u{1f3fd}", // a skin tone alone
  "1\ufe0f\u20e3", // a keycap
  "\u2764\ufe0f",
  "\u{1f9d1}\u200d\u{1f680}",
  "\u{1f3f4}\u{e0067}\u{e0062}\u{e0073}\u{e0063}\u{e0074}\u{e007f}", // a flag of tag characters
];
const INVISIBLE = [
  "\u200b", // zero-width space
  "\u200c", // non-joiner
  "\u200d", // joiner
  "\u2060", // word joiner
  "\ufeff", // byte order mark
  "\u00ad", // soft hyphen
  "\u034f", // grapheme joiner
  "\u180e", // Mongolian vowel separator
  "\u3164", // Hangul filler
  "\u{e0020}", // a tag space
  "\u{1d173}", // a musical formatting mark
];
const NONCHARACTERS = ["\ufffe", "\uffff", "\ufdd0", "\ufdef", "\u{1fffe}", "\u{10ffff}"];
const ODD_CHARACTERS = ["\ufffd", "\ue000", "\u{f0000}", "\u0085", "\u2028", "\u2029", "\u00a0"];
const QUOTES_AND_ESCAPES = [
  '"',
  "'",
  "`",
  "\\",
  '\\"',
  "\\u0000",
  "\\ud800",
  "\\n",
  "$\u007bx}",
  "{{x}}",
  "%s%n%x%d",
  "{0}",
  "');--",
  '"};alert(1);//',
  "\u201c\u201d\u2018\u2019\u00ab\u00bb",
];
const MARKUP = [
  "<b>bold</b>",
  '<img src=x onerror="alert(1)">',
  "<script>alert(1)</script>",
  "</script><script>",
  '<svg onload="alert(1)">',
  "<style>*{display:none}</style>",
  "<!--",
  "-->",
  "]]>",
  "&amp;&lt;&gt;&#0;&nbsp;",
  '<a href="javascript:alert(1)">link</a>',
  "<iframe src=//127.0.0.1>",
  "<div style='position:fixed;inset:0'>",
];

function pick<Value>(random: Random, values: readonly Value[]): Value {
  return values[Math.floor(random() * values.length)] as Value;
}

function between(random: Random, least: number, most: number): number {
  return least + Math.floor(random() * (most - least + 1));
}

function inBlock(random: Random, [first, last]: [number, number]): string {
  return String.fromCodePoint(between(random, first, last));
}

function repeated(random: Random, count: number, make: () => string): string {
  return Array.from({ length: between(random, 1, count) }, make).join("");
}

const script: Kind = (random) => {
  const block = pick(random, SCRIPT_BLOCKS);
  return repeated(random, 24, () => inBlock(random, block));
};

/** Letters of both directions, with the marks and isolates that reorder them, often unbalanced. */
const directions: Kind = (random) =>
  repeated(random, 8, () => pick(random, DIRECTION_MARKS) + script(random));

/** A letter under many combining marks, which a renderer stacks. */
const combining: Kind = (random) =>
  repeated(random, 4, () =>
    [
      script(random).slice(0, 1),
      repeated(random, 30, () => inBlock(random, pick(random, COMBINING_BLOCKS))),
    ].join(""),
  );

const emoji: Kind = (random) =>
  repeated(random, 8, () => pick(random, EMOJI) + (random() < 0.3 ? pick(random, INVISIBLE) : ""));

const invisible: Kind = (random) => repeated(random, 8, () => pick(random, INVISIBLE));

/** All of the C0 and C1 controls, NUL and DEL among them. */
const control: Kind = (random) =>
  repeated(random, 6, () => {
    const code = random() < 0.7 ? between(random, 0x00, 0x1f) : between(random, 0x7f, 0x9f);
    return String.fromCharCode(code);
  });

/** Half of a pair, either half, alone or in the wrong order: JSON can only escape them. */
const loneSurrogate: Kind = (random) => {
  const high = String.fromCharCode(between(random, 0xd800, 0xdbff));
  const low = String.fromCharCode(between(random, 0xdc00, 0xdfff));
  return pick(random, [high, low, low + high, `${high}x`, `x${low}`]);
};

const odd: Kind = (random) => pick(random, [...NONCHARACTERS, ...ODD_CHARACTERS]);
const quotes: Kind = (random) => repeated(random, 4, () => pick(random, QUOTES_AND_ESCAPES));
const markup: Kind = (random) => pick(random, MARKUP);

const PIECES: Kind[] = [
  script,
  directions,
  combining,
  emoji,
  invisible,
  control,
  loneSurrogate,
  odd,
  quotes,
  markup,
];

/** One unit of several kinds, repeated into a run of up to the longest length. */
function longRun(random: Random): string {
  const unit = mixed(random) || "x";
  const units = between(random, LONG_RUN_UNITS / 2, LONG_RUN_UNITS);
  return unit.repeat(Math.ceil(units / unit.length)).slice(0, units);
}

function mixed(random: Random): string {
  return repeated(random, 5, () => pick(random, PIECES)(random));
}

/** A small, fast generator with 32 bits of state, so that a seed replays the same texts. */
function seeded(seed: number): Random {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixedState = Math.imul(state ^ (state >>> 15), state | 1);
    mixedState ^= mixedState + Math.imul(mixedState ^ (mixedState >>> 7), mixedState | 61);
    return ((mixedState ^ (mixedState >>> 14)) >>> 0) / 2 ** 32;
  };
}

/** One in this many texts is a long run; the others are a few words long. */
const LONG_RUN_ODDS = 20;

export class HostileTexts {
  private readonly random: Random;
  private drawn = 0;

  constructor(readonly seed: number) {
    this.random = seeded(seed);
  }

  /** How many texts have been drawn. */
  get count(): number {
    return this.drawn;
  }

  /** A text unlike any drawn before: its number stands at a random place within it. */
  next(): string {
    const number = String(++this.drawn);
    const body = this.random() * LONG_RUN_ODDS < 1 ? longRun(this.random) : mixed(this.random);
    const cut = Math.floor(this.random() * (body.length + 1));
    return body.slice(0, cut) + number + body.slice(cut);
  }

  /** Short enough for a title of its own: the long runs are left out. */
  nextShort(): string {
    let text = this.next();
    while (text.length > LONG_RUN_UNITS / 2) text = this.next();
    return text;
  }

  take(count: number): string[] {
    return Array.from({ length: count }, () => this.next());
  }
}
