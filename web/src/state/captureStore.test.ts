import { expect, it } from "vitest";
import { applyVoiceCommit, captureStore } from "./captureStore";

const step = (id: string) => ({
  id,
  order: 1,
  eventData: {},
  screenshotUploading: false,
  timestamp: 0,
  title: "Before",
});
const said = { title: " Save ", description: " Save the file. " };

it.each([
  { commit: { ...said, eventId: "first" }, titles: ["Save", "Before"] },
  { commit: { ...said, target: "last" as const }, titles: ["Before", "Save"] },
  { commit: { ...said, eventId: "gone" }, titles: ["Before", "Before"] },
  { commit: { ...said, eventId: "first", fillersOnly: true }, titles: ["Before", "Before"] },
  { commit: { ...said, eventId: "first", title: " " }, titles: ["Before", "Before"] },
  { commit: { ...said, eventId: "first", description: " " }, titles: ["Before", "Before"] },
])("the voice commit $commit leaves the titles $titles", ({ commit, titles }) => {
  captureStore.getState().setSteps([step("first"), step("second")]);
  applyVoiceCommit(commit);
  expect(captureStore.getState().capturedSteps.map(({ title }) => title)).toEqual(titles);
});

it.each([
  { narrated: true, expected: { title: "Open", aiDescription: "Open the menu. Save the file." } },
  { narrated: false, expected: { title: "Save", aiDescription: "Save the file." } },
])("the closing words keep what the last click said ($narrated)", ({ narrated, expected }) => {
  const last = narrated
    ? { ...step("last"), title: "Open", aiDescription: "Open the menu.", voiceNarrated: true }
    : { ...step("last"), aiDescription: "Described by the service." };
  captureStore.getState().setSteps([last]);
  applyVoiceCommit({ ...said, target: "last" });
  expect(captureStore.getState().capturedSteps[0]).toMatchObject({
    ...expected,
    voiceNarrated: true,
  });
});
