/** Why no click can be recorded, as the native side names it at the start of its text. */
export type ClickHookProblem = "waylandSession" | "noRecordExtension" | "lost" | "unavailable";

const PROBLEM_OF_CODE: Record<string, ClickHookProblem> = {
  "wayland-session": "waylandSession",
  "no-record-extension": "noRecordExtension",
  lost: "lost",
  unavailable: "unavailable",
};

const REFUSAL = /^clicks cannot be recorded \(([a-z-]+)\)/;

/** Null for any other failure. A code that this page does not know yet is still such a problem. */
export function clickHookProblemOf(text: string): ClickHookProblem | null {
  const code = REFUSAL.exec(text)?.[1];
  if (code === undefined) return null;
  return PROBLEM_OF_CODE[code] ?? "unavailable";
}
