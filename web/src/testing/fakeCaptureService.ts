import { vi } from "vitest";
import { apiClient } from "@/service/apiClient";
import { asList, asRecord } from "@/support/values";

const ROUTES = {
  me: /^\/auth\/workos\/me$/,
  workspaces: /^\/workspaces$/,
  upload: /\/screenshots\/upload$/,
  delete: /\/screenshots\/delete-orphaned$/,
  describe: /\/preview-ai-description$/,
  title: /\/generate-title-from-steps$/,
  steps: /^\/documents\/([^/]+)\/capture-steps$/,
  create: /^\/documents$/,
  savedSteps: /^\/steps\/documents\/([^/]+)$/,
  voiceStart: /^\/voice-sessions$/,
  voiceCommit: /\/commit$/,
  voiceEnd: /\/end$/,
};

export type Route = keyof typeof ROUTES;
type Fields = Record<string, unknown>;

/** The service as a capture meets it, behind `apiClient`. Any route can be made to fail or wait. */
export class FakeCaptureService {
  /** The storage keys that exist now. */
  readonly files = new Set<string>();
  /** Each document that was created, by id, with the steps saved into it. */
  readonly documents = new Map<string, Fields[]>();
  /** The titles of the coming voice commits, in order; an empty one stands for silence. */
  readonly narrations: string[] = [];
  readonly failing = new Set<Route>();
  /** Routes that do their work, but whose answer never arrives. */
  readonly losesAnswers = new Set<Route>();
  /** The next step save keeps only this many of its steps, then fails. */
  failsAfterSteps?: number;
  private readonly requests: { route: Route; body: Fields }[] = [];
  private readonly gates = new Map<Route, { opened: Promise<void>; open: () => void }>();

  constructor() {
    vi.spyOn(apiClient, "get").mockImplementation(async (path) =>
      ROUTES.create.test(path) ? { data: [] } : this.handle(path),
    );
    vi.spyOn(apiClient, "post").mockImplementation((path, body) => this.handle(path, body));
  }

  /** The steps of each document that holds any, oldest first. */
  get guides(): Fields[][] {
    return [...this.documents.values()].filter((steps) => steps.length > 0);
  }

  bodiesOf(route: Route): Fields[] {
    return this.requests.filter((request) => request.route === route).map(({ body }) => body);
  }

  /** Requests that arrive from now on wait, until the answered function is called. */
  hold(route: Route): () => void {
    let open = () => {};
    const opened = new Promise<void>((resolve) => {
      open = resolve;
    });
    this.gates.set(route, { opened, open });
    return open;
  }

  goDown(): void {
    for (const route of Object.keys(ROUTES) as Route[]) this.failing.add(route);
  }

  recover(): void {
    this.failing.clear();
    this.losesAnswers.clear();
    this.failsAfterSteps = undefined;
    for (const { open } of this.gates.values()) open();
  }

  private async handle(path: string, sent?: unknown): Promise<unknown> {
    const route = (Object.keys(ROUTES) as Route[]).find((name) => ROUTES[name].test(path));
    if (!route) throw new Error(`Unexpected request to ${path}`);
    const body: Fields =
      sent instanceof FormData ? Object.fromEntries(sent) : JSON.parse(JSON.stringify(sent ?? {}));
    this.requests.push({ route, body });
    await this.gates.get(route)?.opened;
    if (this.failing.has(route)) throw new Error(`${route} is down`);
    const id = decodeURIComponent(ROUTES[route].exec(path)?.[1] ?? "");
    const data = this.answer(route, body, id);
    if (this.losesAnswers.has(route)) throw new Error(`${route} lost its answer`);
    return { success: true, data };
  }

  private answer(route: Route, body: Fields, id: string): Fields | Fields[] {
    switch (route) {
      case "me":
        return { user: { id: "user", activeWorkspaceId: "team" } };
      case "workspaces":
        return { workspaces: [{ id: "team", name: "Team" }] };
      case "upload":
        return this.store(`${body.clickX}`);
      case "delete":
        for (const key of asList(body.keys)) this.files.delete(String(key));
        return {};
      case "describe": {
        const { x } = asRecord(asRecord(body.eventData).position);
        return { title: `Title ${x}`, description: `Description ${x}` };
      }
      case "title":
        return { title: " A guide " };
      case "create": {
        const created = `guide-${this.documents.size + 1}`;
        this.documents.set(created, []);
        return { id: created, title: body.title };
      }
      case "savedSteps":
        return [...this.document(id)];
      case "steps": {
        const sent = asList(body.steps).map(asRecord);
        const kept = this.failsAfterSteps;
        this.failsAfterSteps = undefined;
        this.document(id).push(...sent.slice(0, kept));
        if (kept !== undefined) throw new Error("steps broke off");
        return { steps: [] };
      }
      case "voiceStart":
        return { id: "voice" };
      case "voiceCommit": {
        const title = this.narrations.shift() ?? "";
        return { title, description: title && `${title}, in full` };
      }
      case "voiceEnd":
        return {};
    }
  }

  /** Fails as the service does, with a 404, for a document that it does not have. */
  private document(id: string): Fields[] {
    const steps = this.documents.get(id);
    if (steps) return steps;
    const data = { success: false, error: { code: "NOT_FOUND", message: "Document not found" } };
    throw Object.assign(new Error("Request failed with status code 404"), {
      response: { status: 404, data },
    });
  }

  private store(name: string): Fields {
    const copy = this.files.has(`original-${name}`) ? `${name}-again` : name;
    const keys = {
      original: `original-${copy}`,
      edited: `edited-${copy}`,
      geminiDerivative: `derivative-${copy}`,
    };
    for (const key of Object.values(keys)) this.files.add(key);
    return { ...keys, editedUrl: `https://files.test/${keys.edited}`, clickInCropX: "7" };
  }
}
