import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import react from "@vitejs/plugin-react";
import tailwindcss from "tailwindcss";
import { defineConfig } from "vite";

const here = (path: string) => resolve(import.meta.dirname, path);

// The native build names the file it read, so that both sides always agree.
const settingsFile = process.env.QUILLORA_BUILD_SETTINGS ?? here("../config/build-settings.json");
const { serviceOrigin, faviconService } = JSON.parse(readFileSync(settingsFile, "utf8"));

export default defineConfig({
  root: here("."),
  plugins: [react()],
  resolve: { alias: { "@": here("src") } },
  define: { __BUILD_SETTINGS__: JSON.stringify({ serviceOrigin, faviconService }) },
  css: { postcss: { plugins: [tailwindcss(here("tailwind.config.ts"))] } },
  server: { host: "127.0.0.1", port: 1420, strictPort: true },
  build: {
    outDir: here("../build/pages"),
    emptyOutDir: true,
    // Both web views that can host the pages preload modules themselves.
    modulePreload: { polyfill: false },
    // The scripts come from the executable, not over a network.
    chunkSizeWarningLimit: 1024,
    rolldownOptions: {
      input: { main: here("index.html"), floating: here("floating.html") },
      output: { chunkFileNames: "assets/shared-[hash].js" },
    },
  },
});
