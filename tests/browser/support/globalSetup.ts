import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { TestProject } from "vitest/node";
import { buildPages } from "./builtPages";

declare module "vitest" {
  interface ProvidedContext {
    pagesFolder: string;
  }
}

/** One build serves all test files: they run side by side, and Vite refuses a second build. */
export async function setup(project: TestProject) {
  const folder = await mkdtemp(join(tmpdir(), "quillora-pages-"));
  const removeFolder = () => rm(folder, { recursive: true, force: true });
  try {
    project.provide("pagesFolder", await buildPages(folder));
  } catch (error) {
    await removeFolder();
    throw error;
  }
  return removeFolder;
}
