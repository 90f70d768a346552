import type { PropsWithChildren } from "react";
import { AppLogsPanel } from "@/features/logs/AppLogsPanel";
import { UpdateDialog } from "@/features/updates/UpdateDialog";
import { UpdateControllerContext } from "@/features/updates/updateController";
import { useDesktopUpdate } from "@/features/updates/useDesktopUpdate";

/** Surrounds every screen, so that a download and the logs panel outlast a change of screen. */
export function UpdateScope({ children }: PropsWithChildren) {
  const controller = useDesktopUpdate();
  return (
    <UpdateControllerContext value={controller}>
      {children}
      <UpdateDialog controller={controller} />
      <AppLogsPanel />
    </UpdateControllerContext>
  );
}
