import { invoke } from "./commands";
import { listen } from "./events";
import type { UpdateOffer, UpdateProgress } from "./records";

/** Answers the newer version that the release feed offers. The shell holds it until its release. */
export function checkForUpdate(): Promise<UpdateOffer | null> {
  return invoke("updater/check");
}

export async function downloadAndInstall(
  { id }: UpdateOffer,
  onProgress: (progress: UpdateProgress) => void,
): Promise<void> {
  const unlisten = await listen("updater/progress", ({ payload }) => {
    if (payload.id === id) onProgress(payload);
  });
  try {
    await invoke("updater/download_and_install", { id });
  } finally {
    unlisten();
  }
}

/** Never fails: an offer that stays with the shell does no harm. */
export async function releaseUpdate({ id }: UpdateOffer): Promise<void> {
  await invoke("updater/release", { id }).catch(() => {});
}
