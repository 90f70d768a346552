/** What the web view itself says about the microphone; null when it cannot be asked. */
export async function queryMicrophonePermission(): Promise<PermissionState | null> {
  try {
    return (await navigator.permissions.query({ name: "microphone" })).state;
  } catch {
    return null;
  }
}

/** Reads a microphone status of the native side. */
export function isMicrophoneBlocked(status: string | null | undefined): boolean {
  return status === "denied" || status === "restricted";
}

export function stopTracks(stream: MediaStream): void {
  for (const track of stream.getTracks()) track.stop();
}
