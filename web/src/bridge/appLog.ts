import { invoke } from "./commands";

/** Writes a line to the application log. It never fails, so callers need not wait for it. */
export async function appendAppLog(message: string): Promise<void> {
  try {
    await invoke("append_app_log", { message });
  } catch {
    console.log(message);
  }
}
