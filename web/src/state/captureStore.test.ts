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
