import { lazy, Suspense } from "react";
import { useTranslation } from "react-i18next";
import { LoginScreen } from "@/features/auth/LoginScreen";
import { useAuthStoreSync } from "@/features/auth/useAuthStoreSync";
import { useDesktopAuth } from "@/features/auth/useDesktopAuth";
import { OnboardingWizard } from "@/features/onboarding/OnboardingWizard";
import { useOnboarding } from "@/features/onboarding/useOnboarding";
import { UpdateScope } from "./UpdateScope";

/** Apart, so that the sign-in screen is not kept waiting for scripts that it does not run. */
const SignedInShell = lazy(() => import("./SignedInShell"));

export function AppRoot() {
  const auth = useDesktopAuth();
  const onboarding = useOnboarding();
  useAuthStoreSync(auth);

  function chooseScreen() {
    if (auth.loading || onboarding.phase === "loading") return <LoadingScreen />;
    if (onboarding.phase === "visible") return <OnboardingWizard controller={onboarding} />;
    if (auth.authenticated) {
      return (
        <Suspense fallback={<LoadingScreen />}>
          <SignedInShell unsavedReason={auth.unsavedReason} />
        </Suspense>
      );
    }
    return (
      <LoginScreen
        onLogin={auth.login}
        onCancel={auth.cancelLogin}
        onPasteToken={auth.pasteToken}
        loggingIn={auth.loggingIn}
        error={auth.error}
      />
    );
  }

  return <UpdateScope>{chooseScreen()}</UpdateScope>;
}

function LoadingScreen() {
  const { t } = useTranslation("extension");
  return (
    <div className="app app-loading" role="status">
      {t("chrome.loading")}
    </div>
  );
}
