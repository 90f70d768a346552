// The shared style sheets come first, so that a screen's own classes can override them.
import "@/ui/tokens.css";
import "@/ui/base.css";
import "@/i18n/i18n";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { AppRoot } from "./AppRoot";

createRoot(document.getElementById("root") as HTMLElement).render(
  <StrictMode>
    <AppRoot />
  </StrictMode>,
);
