import { expect, it } from "vitest";
import type { VoiceEvent } from "@/narration/voiceSession";
import { IDLE_VOICE_LINE, reduceVoiceLine } from "./voiceLineState";

const live: VoiceEvent = { type: "status", listening: true, hearing: true };
const deaf: VoiceEvent = { type: "status", listening: true, hearing: false };
const click: VoiceEvent = { type: "reset" };
const commit: VoiceEvent = { type: "commit", title: "", description: "", fillersOnly: false };
const level: VoiceEvent = { type: "level", levels: [0.7] };
const said = (text: string): VoiceEvent => ({ type: "delta", text });

const after = (events: VoiceEvent[]) => events.reduce(reduceVoiceLine, IDLE_VOICE_LINE);

it.each([
  ["joins fragments", [live, said("Click"), live, said(" Save")], "Click Save"],
  ["starts afresh at a click", [live, said("Click"), click], "Listening"],
  ["keeps what follows a click", [live, click, said("Next"), live, commit], "Next"],
  ["clears what a commit took", [live, click, commit, said("Last"), commit], "Listening"],
  ["is empty without audio", [live, said("Click"), deaf], null],
  ["ignores a late fragment", [said("Click")], null],
])("the line %s", (_, events, line) => {
  expect(after(events).line).toBe(line);
});

it("draws levels only while the microphone is heard", () => {
  expect(after([live, level, live]).history.at(-1)).toBe(0.7);
  expect(after([live, level, deaf, level]).history).toEqual(IDLE_VOICE_LINE.history);
});
