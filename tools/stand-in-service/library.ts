import { randomUUID } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { found } from "./reply";
import { USER } from "./sessions";

export interface Workspace {
  id: string;
  name: string;
  description?: string;
  memberCount: number;
  canEdit: boolean;
}

export interface Step {
  id: string;
  order: number;
  title: string;
  eventData: Record<string, unknown>;
  imageUrl?: string;
  aiDescription?: string;
  aiDescriptionStatus?: string;
  screenshotOriginal?: string;
  screenshotEdited?: string;
  screenshotGeminiDerivative?: string;
}

export interface Guide {
  id: string;
  title: string;
  description: string;
  workspaceId: string;
  author: { id: string; name: string };
  createdAt: string;
  updatedAt: string;
  views: number;
  steps: Step[];
  captureMetadata?: Record<string, unknown>;
  videoUrl?: string;
  videoGenerationStatus?: string;
  soundGenerationStatus?: string;
}

/** One upload. Nothing is cropped or edited here, so all its keys name the same file. */
export interface Screenshot {
  keys: string[];
  file: string;
  workspaceId: string;
  click?: { x: number; y: number; viewportWidth: number; viewportHeight: number };
}

interface Contents {
  workspaces: Workspace[];
  activeWorkspaceId: string;
  guides: Guide[];
  screenshots: Screenshot[];
  preferences: { language: string; guideVideoVoice: { voice: string; language: string } };
}

function firstContents(): Contents {
  const workspace = { id: "workspace-1", name: "Robin's workspace", memberCount: 1, canEdit: true };
  return {
    workspaces: [workspace],
    activeWorkspaceId: workspace.id,
    guides: [],
    screenshots: [],
    preferences: { language: "auto", guideVideoVoice: { voice: "Skylar", language: "en" } },
  };
}

/** What the user owns at the service. It is kept in a folder and outlives a restart. */
export class Library {
  readonly contents: Contents;
  private readonly indexFile: string;
  private readonly screenshotFolder: string;

  constructor(folder: string) {
    this.indexFile = join(folder, "library.json");
    this.screenshotFolder = join(folder, "screenshots");
    mkdirSync(this.screenshotFolder, { recursive: true });
    this.contents = existsSync(this.indexFile)
      ? JSON.parse(readFileSync(this.indexFile, "utf8"))
      : firstContents();
  }

  save(): void {
    const draft = `${this.indexFile}.tmp`;
    writeFileSync(draft, JSON.stringify(this.contents, null, 2));
    renameSync(draft, this.indexFile);
  }

  workspace(id: string): Workspace {
    const matches = (workspace: Workspace) => workspace.id === id;
    return found(this.contents.workspaces.find(matches), "Workspace");
  }

  guide(id: string): Guide {
    const matches = (guide: Guide) => guide.id === id;
    return found(this.contents.guides.find(matches), "Document");
  }

  screenshot(key: string): Screenshot {
    const matches = (screenshot: Screenshot) => screenshot.keys.includes(key);
    return found(this.contents.screenshots.find(matches), "Screenshot");
  }

  addWorkspace(fields: Pick<Workspace, "name"> & Partial<Workspace>): Workspace {
    const workspace = { id: randomUUID(), memberCount: 1, canEdit: true, ...fields };
    this.contents.workspaces.push(workspace);
    return workspace;
  }

  addGuide(fields: Pick<Guide, "title"> & Partial<Guide>): Guide {
    const now = new Date().toISOString();
    const guide = {
      id: randomUUID(),
      description: "",
      workspaceId: this.contents.activeWorkspaceId,
      author: { id: USER.id, name: USER.name },
      createdAt: now,
      updatedAt: now,
      views: 0,
      steps: [],
      ...fields,
    };
    this.contents.guides.push(guide);
    return guide;
  }

  addScreenshot(fields: Omit<Screenshot, "file">, bytes: Uint8Array): void {
    const file = join(this.screenshotFolder, `${randomUUID()}.jpg`);
    writeFileSync(file, bytes);
    this.contents.screenshots.push({ ...fields, file });
  }

  /** Forgets the keys that no guide uses, and the files that no key names any more. */
  deleteOrphanedScreenshots(keys: string[]): void {
    const used = this.contents.guides.flatMap((guide) => guide.steps).flatMap(screenshotKeysOf);
    const { screenshots } = this.contents;
    for (const screenshot of [...screenshots]) {
      screenshot.keys = screenshot.keys.filter((key) => used.includes(key) || !keys.includes(key));
      if (screenshot.keys.length > 0) continue;
      rmSync(screenshot.file, { force: true });
      screenshots.splice(screenshots.indexOf(screenshot), 1);
    }
  }
}

export function screenshotKeysOf(step: Omit<Step, "id">): string[] {
  const keys = [step.screenshotOriginal, step.screenshotEdited, step.screenshotGeminiDerivative];
  return keys.filter((key) => key !== undefined);
}
