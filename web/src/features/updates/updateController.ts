import { createContext, useContext } from "react";

export type UpdatePhase = "idle" | "downloading" | "installing" | "error";

export interface UpdateController {
  /** Whether the dialog is due. */
  visible: boolean;
  available: boolean;
  /** The version on offer, and the one that it would replace. */
  version: string | null;
  currentVersion: string | null;
  /** The running version, known also without an update. */
  appVersion: string | null;
  phase: UpdatePhase;
  /** Whole per cent; null for a download that announced no size. */
  progress: number | null;
  installNow(): Promise<void>;
  later(): void;
}

export function isInstallationRunning(phase: UpdatePhase): boolean {
  return phase === "downloading" || phase === "installing";
}

export const UpdateControllerContext = createContext<UpdateController | null>(null);

export function useUpdateController(): UpdateController | null {
  return useContext(UpdateControllerContext);
}
