import { LogOut } from "lucide-react";
import { useTranslation } from "react-i18next";
import { signOut } from "@/bridge/auth";
import { authStore, useAuthStore } from "@/state/authStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import { Button } from "@/ui/Button";
import { SettingsCard, SettingsHeading } from "./SettingsCard";

async function signOutEverywhere(): Promise<void> {
  // The user who asked to leave gets the sign-in screen even if the native side fails.
  await signOut({ endBrowserSession: true }).catch(() => {});
  authStore.getState().logout();
  dispatchPageEvent("quillora-auth-error-logout");
}

export function AccountSettings() {
  const { t } = useTranslation("extension");
  const email = useAuthStore((state) => state.user?.email);

  return (
    <SettingsCard>
      <SettingsHeading
        title={t("settings.account.title")}
        description={email && t("settings.account.signedInAs", { email })}
      />
      <Button
        variant="outline"
        size="sm"
        className="self-start border-ql-line-2 text-ql-danger hover:bg-ql-danger-soft"
        onClick={signOutEverywhere}
      >
        <LogOut />
        {t("settings.account.signOut")}
      </Button>
    </SettingsCard>
  );
}
