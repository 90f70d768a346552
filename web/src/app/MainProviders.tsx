import { ThemeProvider } from "next-themes";
import type { PropsWithChildren } from "react";
import { CaptureSessionProvider } from "@/features/capture/CaptureSessionProvider";
import { UiLanguageProvider } from "./UiLanguageProvider";

/** What the signed-in shell stands on. */
export function MainProviders({ children }: PropsWithChildren) {
  return (
    <UiLanguageProvider>
      <ThemeProvider
        attribute="class"
        defaultTheme="light"
        forcedTheme="light"
        enableSystem={false}
        storageKey="quillora-theme"
        // The provider's inline script is meant for server-rendered pages; this makes it inert.
        scriptProps={{ type: "text/plain" }}
      >
        <CaptureSessionProvider>{children}</CaptureSessionProvider>
      </ThemeProvider>
    </UiLanguageProvider>
  );
}
