import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "@/i18n/i18n";
import "@/ui/tokens.css";
import { FloatingCaptureBar } from "@/features/floating-bar/FloatingCaptureBar";

createRoot(document.getElementById("root") as HTMLElement).render(
  <StrictMode>
    <FloatingCaptureBar />
  </StrictMode>,
);
