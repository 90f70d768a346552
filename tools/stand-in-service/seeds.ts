import { randomUUID } from "node:crypto";
import type { HostileTexts } from "./hostileTexts";
import type { Guide, Library, Step } from "./library";
import { SAMPLE_BUTTON, SAMPLE_SCREEN } from "./samples";

/** A step given as a text is a click with that title on the sample screenshot. */
export type GuideSeed = Pick<Guide, "title"> &
  Partial<Omit<Guide, "steps">> & { steps?: (string | Partial<Step>)[] };

export function seedGuide(library: Library, { steps = [], ...fields }: GuideSeed): Guide {
  return library.addGuide({ ...fields, steps: steps.map(seedStep) });
}

function seedStep(seed: string | Partial<Step>, index: number): Step {
  return {
    id: randomUUID(),
    order: index + 1,
    title: `Step ${index + 1}`,
    eventData: { type: "click", position: SAMPLE_BUTTON, viewport: SAMPLE_SCREEN },
    imageUrl: "/samples/screenshot.svg",
    ...(typeof seed === "string" ? { title: seed } : seed),
  };
}

/** What a hostile workspace's members count, so that a driver can tell it from the others. */
export const HOSTILE_MEMBER_COUNT = 7;
/** A word in one guide of each workspace, so that a search finds something among the others. */
export const HOSTILE_SEARCH_WORD = "invoice";

interface HostileLibrary {
  workspaces: number;
  guidesInEach: number;
  steps: number;
}

/** Workspaces beside the user's own, and guides in each of them, whose every text is hostile. */
export function seedHostileLibrary(
  library: Library,
  texts: HostileTexts,
  { workspaces, guidesInEach, steps }: HostileLibrary,
): void {
  const own = library.contents.activeWorkspaceId;
  const added = Array.from({ length: workspaces }, () => {
    const name = texts.next();
    return library.addWorkspace({ name, memberCount: HOSTILE_MEMBER_COUNT }).id;
  });
  for (const workspaceId of [own, ...added]) {
    for (let guide = 0; guide < guidesInEach; guide++) {
      const word = guide === 0 ? ` ${HOSTILE_SEARCH_WORD} ` : "";
      seedGuide(library, {
        workspaceId,
        title: texts.next() + word,
        description: texts.next(),
        steps: Array.from({ length: steps }, () => ({
          title: texts.nextShort(),
          aiDescription: texts.next(),
        })),
      });
    }
  }
}
