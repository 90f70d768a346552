import { createStore } from "zustand";
import { aiAssistantService, type SearchAnswer } from "@/service/aiAssistantService";
import type { Workspace } from "@/service/workspaceRecord";
import { idsOf, scopeOf, sortedByName } from "./searchScope";

type SearchOutcome =
  | { phase: "first" | "empty" | "loading" | "error" }
  | { phase: "results" | "nomatch"; answer: SearchAnswer };

export interface Search {
  /** What stands in the field. */
  text: string;
  outcome: SearchOutcome;
  workspaces: Workspace[];
  workspacesLoaded: boolean;
  selectedIds: string[];

  setText(text: string): void;
  setWorkspaces(workspaces: Workspace[]): void;
  search(text: string): void;
  retry(): void;
  searchAllWorkspaces(): void;
  toggleWorkspace(id: string): void;
  toggleAllWorkspaces(): void;
  clear(): void;
}

/** The state of one visit to the search; nothing of it outlives the view. */
export function createSearchStore() {
  let lastQuery = "";
  /** Asked for before the workspaces had loaded. */
  let pendingQuery = "";
  let shownCount = 0;

  return createStore<Search>()((set, get) => {
    const scope = () => scopeOf(get().workspaces, get().selectedIds);

    function show(outcome: SearchOutcome): void {
      shownCount++;
      set({ outcome });
    }

    async function runQuery(query: string): Promise<void> {
      const currentScope = scope();
      if (currentScope.kind === "empty") return show({ phase: "empty" });
      show({ phase: "loading" });
      const shownAtStart = shownCount;
      const outcome = await askAssistant(query, currentScope.workspaceIds);
      // Meanwhile the user may have cleared the search or emptied its scope.
      if (shownCount === shownAtStart) show(outcome);
    }

    function select(selectedIds: string[]): void {
      if (!get().workspacesLoaded) return;
      set({ selectedIds });
      if (scope().kind === "empty") show({ phase: "empty" });
      else if (get().outcome.phase === "empty") show({ phase: "first" });
    }

    return {
      text: "",
      outcome: { phase: "first" },
      workspaces: [],
      workspacesLoaded: false,
      selectedIds: [],

      setText: (text) => set({ text }),

      setWorkspaces(workspaces) {
        const selectedIds = idsOf(workspaces);
        set({ workspaces: sortedByName(workspaces), selectedIds, workspacesLoaded: true });
        get().search(pendingQuery);
      },

      search(text) {
        const query = text.trim();
        if (!query || get().outcome.phase === "loading") return;
        set({ text: query });
        if (!get().workspacesLoaded) {
          pendingQuery = query;
          return;
        }
        pendingQuery = "";
        lastQuery = query;
        void runQuery(query);
      },

      retry: () => get().search(lastQuery),

      searchAllWorkspaces() {
        select(idsOf(get().workspaces));
        get().retry();
      },

      toggleWorkspace(id) {
        const { selectedIds } = get();
        const others = selectedIds.filter((selected) => selected !== id);
        select(selectedIds.includes(id) ? others : [...others, id]);
      },

      toggleAllWorkspaces: () => select(scope().kind === "all" ? [] : idsOf(get().workspaces)),

      clear() {
        lastQuery = "";
        pendingQuery = "";
        set({ text: "" });
        show({ phase: get().workspacesLoaded && scope().kind === "empty" ? "empty" : "first" });
      },
    };
  });
}

async function askAssistant(query: string, workspaceIds?: string[]): Promise<SearchOutcome> {
  try {
    const answer = await aiAssistantService.query(query, workspaceIds);
    return { phase: answer.guideIds.length > 0 ? "results" : "nomatch", answer };
  } catch {
    return { phase: "error" };
  }
}
