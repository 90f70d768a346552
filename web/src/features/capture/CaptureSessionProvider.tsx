import { createContext, type ReactNode, useContext } from "react";
import { useCaptureSession } from "./useCaptureSession";

type CaptureSession = ReturnType<typeof useCaptureSession>;

const CaptureSessionContext = createContext<CaptureSession | null>(null);

export function CaptureSessionProvider({ children }: { children: ReactNode }) {
  return <CaptureSessionContext value={useCaptureSession()}>{children}</CaptureSessionContext>;
}

export function useCaptureSessionContext(): CaptureSession {
  const session = useContext(CaptureSessionContext);
  if (!session) throw new Error("useCaptureSessionContext requires CaptureSessionProvider");
  return session;
}
