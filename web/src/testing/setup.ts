import "@testing-library/jest-dom/vitest";
import "@/i18n/i18n";
import { cleanup } from "@testing-library/react";
import { afterEach, vi } from "vitest";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
  delete window.__QUILLORA_SHELL__;
});
