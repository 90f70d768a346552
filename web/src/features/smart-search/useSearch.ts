import { useEffect, useState } from "react";
import { useStore } from "zustand";
import { workspaceService } from "@/service/workspaceService";
import { createSearchStore, type Search } from "./searchStore";

export function useSearch(): Search {
  const [store] = useState(createSearchStore);

  useEffect(() => {
    let open = true;
    void workspaceService
      .getWorkspaces()
      .catch(() => ({ workspaces: [] }))
      .then(({ workspaces }) => open && store.getState().setWorkspaces(workspaces));
    return () => {
      open = false;
    };
  }, [store]);

  return useStore(store);
}
