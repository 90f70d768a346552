import type { ReactNode } from "react";
import { CompletionOverlay } from "@/features/completion/CompletionOverlay";
import { DocumentsView } from "@/features/documents/DocumentsView";
import { SettingsPage } from "@/features/settings/SettingsPage";
import { SmartSearchView } from "@/features/smart-search/SmartSearch";
import { useCaptureStore } from "@/state/captureStore";
import { Toaster } from "@/ui/Toaster";
import { CaptureScreen } from "./CaptureScreen";
import { ShellTabs } from "./ShellTabs";
import {
  SETTINGS_PAGE,
  type ShellNavigation,
  type ShellPlace,
  type ShellView,
  useShellNavigation,
} from "./useShellNavigation";

interface MainShellProps {
  viewMode?: ShellView;
  documentsShell?: ShellPlace["documentsShell"];
  /** Above every view: what the user must know whichever view is open. */
  notice?: ReactNode;
}

export function MainShell({ viewMode, documentsShell, notice }: MainShellProps) {
  const isCapturing = useCaptureStore((state) => state.isCapturing);
  const navigation = useShellNavigation(viewMode, documentsShell);
  const { place, navigate } = navigation;
  const showTabs = !isCapturing && place.documentsShell !== "settings" && place.view !== "chat";

  return (
    <>
      <div className="ql-extension flex h-screen flex-col overflow-hidden bg-ql-bg">
        {notice}
        {showTabs && (
          <ShellTabs
            current={place.view}
            onChoose={(view) => navigate({ view, documentIdToLoad: undefined })}
          />
        )}
        <main className="flex min-h-0 flex-1 flex-col">
          <CurrentView isCapturing={isCapturing} {...navigation} />
        </main>
      </div>
      <CompletionOverlay />
      <Toaster />
    </>
  );
}

function CurrentView({
  isCapturing,
  place,
  navigate,
  openDocument,
}: ShellNavigation & { isCapturing: boolean }) {
  const backToCapture = () => navigate({ view: "capture" });
  const forgetDocumentId = () => navigate({ documentIdToLoad: undefined });

  if (place.view === "capture" || isCapturing) {
    return (
      <CaptureScreen
        onOpenAllDocuments={() => navigate({ view: "documents" })}
        onOpenDocument={openDocument}
        onOpenExtensionSettings={() => navigate(SETTINGS_PAGE)}
        onOpenChat={() => navigate({ view: "chat" })}
      />
    );
  }
  if (place.documentsShell === "settings") {
    return (
      <div data-testid="shell-settings" className="h-full">
        <SettingsPage onBack={backToCapture} />
      </div>
    );
  }
  if (place.view === "chat") {
    return (
      <SmartSearchView onBack={backToCapture} onTeachMe={openDocument} onView={openDocument} />
    );
  }
  return (
    <DocumentsView
      documentIdToLoad={place.documentIdToLoad}
      onDocumentLoaded={forgetDocumentId}
      onDocumentClosed={forgetDocumentId}
      onBackToCapture={backToCapture}
    />
  );
}
