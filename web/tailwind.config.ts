import { readFileSync } from "node:fs";
import type { Config } from "tailwindcss";
import defaultTheme from "tailwindcss/defaultTheme";
import animate from "tailwindcss-animate";

const PIXELS_PER_STEP = 4;
const COLOUR_TOKEN = /--ql-([\w-]+): (?:#|oklch\(|var\()/g;

const tokens = readFileSync(new URL("./src/ui/tokens.css", import.meta.url), "utf8");

/** Every colour of the design tokens, so that `--ql-line-2` gives `border-ql-line-2`. */
const designColours = Object.fromEntries(
  Array.from(tokens.matchAll(COLOUR_TOKEN), ([, name]) => [
    name,
    `color-mix(in srgb, var(--ql-${name}) calc(<alpha-value> * 100%), transparent)`,
  ]),
);

const pixelSpacing = Object.fromEntries(
  Object.keys(defaultTheme.spacing)
    .filter((step) => step !== "px")
    .map((step) => [step, `${Number(step) * PIXELS_PER_STEP}px`]),
);

const colour = (name: string) => `hsl(var(--${name}) / <alpha-value>)`;
const surface = (name: string) => ({
  DEFAULT: colour(name),
  foreground: colour(`${name}-foreground`),
});

export default {
  content: { relative: true, files: ["./src/**/*.{ts,tsx}", "!./src/**/*.test.{ts,tsx}"] },
  darkMode: "class",
  // Opacity is written with a slash; the older utilities would add a variable to every colour.
  corePlugins: { backgroundOpacity: false, borderOpacity: false, textOpacity: false },
  theme: {
    extend: {
      colors: {
        ql: designColours,
        background: colour("background"),
        foreground: colour("foreground"),
        border: colour("border"),
        input: colour("input"),
        ring: colour("ring"),
        card: surface("card"),
        popover: surface("popover"),
        primary: { ...surface("primary"), hover: colour("primary-hover") },
        secondary: surface("secondary"),
        muted: surface("muted"),
        accent: surface("accent"),
        destructive: surface("destructive"),
        success: surface("success"),
        warning: surface("warning"),
        info: surface("info"),
      },
      spacing: pixelSpacing,
      borderColor: { DEFAULT: "hsl(var(--border))" },
      borderRadius: {
        sm: "var(--radius-sm)",
        md: "var(--radius-md)",
        lg: "var(--radius-lg)",
        full: "var(--radius-full)",
      },
      boxShadow: {
        sm: "var(--shadow-sm)",
        md: "var(--shadow-md)",
        lg: "var(--shadow-lg)",
        xl: "var(--shadow-xl)",
      },
      fontFamily: {
        sans: "var(--font-primary)",
        display: "var(--font-display)",
        mono: "var(--ql-font-mono)",
      },
    },
  },
  plugins: [animate],
} satisfies Config;
