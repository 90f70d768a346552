import { useEffect, useMemo, useState } from "react";
import { useStore } from "zustand";
import type { UpdateController } from "./updateController";
import { UpdateFlow } from "./updateFlow";
import { shouldPromptUpdate } from "./updateSnooze";

export function useDesktopUpdate(): UpdateController {
  const [flow] = useState(() => new UpdateFlow());
  const { update, recording, snooze, now, phase, progress, appVersion } = useStore(flow.store);
  useEffect(() => flow.start(), [flow]);

  const version = update?.version ?? null;
  const visible = phase !== "idle" || shouldPromptUpdate({ version, recording, snooze, now });

  return useMemo(
    () => ({
      visible,
      available: update !== null,
      version,
      currentVersion: update?.current_version ?? null,
      appVersion,
      phase,
      progress,
      installNow: flow.installNow,
      later: flow.later,
    }),
    [flow, visible, update, version, appVersion, phase, progress],
  );
}
