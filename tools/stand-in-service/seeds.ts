import { randomUUID } from "node:crypto";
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
