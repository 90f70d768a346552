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
      >
        <CaptureSessionProvider>{children}</CaptureSessionProvider>
      </ThemeProvider>
    </UiLanguageProvider>
  );
}
