import { execFile } from "node:child_process";
import { promisify } from "node:util";

/** Runs a command to its end and answers its output. Rejects unless its status is 0. */
export async function run(command: string, ...args: (string | number)[]): Promise<string> {
  const { stdout } = await promisify(execFile)(command, args.map(String));
  return stdout;
}
