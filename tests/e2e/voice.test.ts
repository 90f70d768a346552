import { expect } from "vitest";
import type { PageWindow } from "../../tools/driver/pageWindow";
import { fingerprintOfScreen } from "../../tools/driver/pictures";
import type { Program } from "../../tools/driver/program";
import { run } from "../../tools/driver/run";
import { isMicrophoneOpen, keepQuiet, speak } from "../../tools/driver/sound";
import type { User } from "../../tools/driver/user";
import { waitFor } from "../../tools/driver/waitFor";
import type { ServiceRequest } from "../../tools/stand-in-service/request";
import type { StandInService } from "../../tools/stand-in-service/server";
import { test } from "./support/fixtures";
import { describedTitle, SPOTS, stepsOfOnlyGuide, UPLOAD } from "./support/guides";

const AUDIO = "POST /api/voice-sessions/:id/audio";
const COMMIT = "POST /api/voice-sessions/:id/commit";
const END = "POST /api/voice-sessions/:id/end";
/** What the page logs when a commit waits for audio that the service has yet to answer. */
const COMMIT_HELD_BACK = "[voice] commit waits for the audio under way";

const VOICE_IS_OFF = "Transcribe voice";
const VOICE_IS_ON = "Voice is on";
const SENTENCE = "Now open the list of invoices and choose the one that you want to pay";

const BYTES_PER_SECOND = 16_000 * 2;
/** Half a second follows speech, and a chunk at its edge may be too soft to count as audible. */
const MAX_QUIET_SECONDS = 0.8;

const newestSession = (service: StandInService) =>
  service.voiceSessions.at(-1) ?? expect.unreachable("No voice session was opened");

const secondsOf = (chunks: { pcm: Buffer }[]) =>
  chunks.reduce((bytes, { pcm }) => bytes + pcm.length, 0) / BYTES_PER_SECOND;

/** Signed in, capturing, and the bar says that voice is on. */
async function startCaptureWithVoice(program: Program, user: User, bar: PageWindow): Promise<void> {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await bar.click(VOICE_IS_OFF);
  await bar.locate(VOICE_IS_ON);
}

// Sound happens in real time, and a busy machine loses some. So the speaker repeats what was lost.

async function sayUntilHeard(service: StandInService, words: string): Promise<void> {
  const { chunks } = newestSession(service);
  const earlier = chunks.length;
  await waitFor(`the service to hear "${words}"`, async () => {
    await speak(words);
    return chunks.slice(earlier).some((chunk) => chunk.audible);
  });
}

const sessionOf = (request: ServiceRequest) => request.url.pathname.split("/")[3];

/** A service that counts chunks as they arrive must hear all of a step's audio before its commit. */
function expectNoCommitToOvertakeAudio(service: StandInService): void {
  const audio = service.requestsTo(AUDIO);
  for (const closing of [...service.requestsTo(COMMIT), ...service.requestsTo(END)]) {
    const earlierAudio = audio.filter(
      (chunk) => sessionOf(chunk) === sessionOf(closing) && chunk.arrivedAt < closing.arrivedAt,
    );
    for (const chunk of earlierAudio) {
      expect(chunk.answeredAt ?? Infinity).toBeLessThanOrEqual(closing.arrivedAt);
    }
  }
}

/** At another rate or sample size, the same speech would be much longer or shorter. */
async function expectSentenceToArriveWhole(service: StandInService): Promise<true> {
  const { chunks } = newestSession(service);
  const earlier = chunks.length;
  const spokenSeconds = await speak(SENTENCE);
  await keepQuiet(2);

  const take = chunks.slice(earlier);
  const speechEnd = take.findLastIndex((chunk) => chunk.audible) + 1;
  const lengthRatio = secondsOf(take.slice(0, speechEnd)) / spokenSeconds;
  expect(lengthRatio).toBeGreaterThan(0.75);
  expect(lengthRatio).toBeLessThan(1.25);
  expect(secondsOf(take.slice(speechEnd))).toBeLessThan(MAX_QUIET_SECONDS);
  return true;
}

test("speech reaches the service while the main window is hidden, and narrates the steps", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await bar.click(VOICE_IS_OFF);
  const microphoneButton = await bar.locate(VOICE_IS_ON);
  const { commits } = newestSession(service);

  await waitFor("a sentence to arrive whole", () => expectSentenceToArriveWhole(service));
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => commits).toHaveLength(1);

  const waveforms = new Set<string>();
  await waitFor("the waveform to move", async () => {
    const speaking = sayUntilHeard(service, "Press the green button");
    for (let look = 0; look < 5; look++) waveforms.add(await fingerprintOfScreen(microphoneButton));
    await speaking;
    return waveforms.size > 2;
  });
  await user.makeStep(SPOTS[1]);

  await user.makeStep(SPOTS[2]);
  await expect.poll(() => commits).toHaveLength(SPOTS.length);
  await sayUntilHeard(service, "And that is all");
  expect(await mainWindow.isShown()).toBe(false);
  await user.completeCapture();

  expect(commits.map((commit) => commit.reason)).toEqual(["click", "click", "click", "complete"]);
  const narrated = [commits[0], commits[1], commits[3]];
  expect(stepsOfOnlyGuide(service)).toMatchObject(
    narrated.map((commit) => ({ title: commit?.title, aiDescription: commit?.description })),
  );
  // The service refuses a chunk that is out of sequence.
  const statuses = service.requestsTo(AUDIO).map((request) => request.status);
  expect(new Set(statuses)).toEqual(new Set([200]));
  expectNoCommitToOvertakeAudio(service);
  await expect.poll(isMicrophoneOpen).toBe(false);
});

test("after an answer to a chunk is lost, later chunks are taken and later steps narrated", async ({
  program,
  service,
  user,
  bar,
}) => {
  await startCaptureWithVoice(program, user, bar);
  const { chunks, commits } = newestSession(service);

  // The service takes the chunk, but the connection breaks before its answer is through.
  service.faults.cutShort(AUDIO, { times: 1 });
  await sayUntilHeard(service, "This answer goes missing");
  const lost = chunks.length;
  await sayUntilHeard(service, "But this one gets through");
  await user.makeStep(SPOTS[0]);
  await sayUntilHeard(service, "And so does this");
  await user.makeStep(SPOTS[1]);
  await expect.poll(() => commits).toHaveLength(2);
  await user.completeCapture();

  expect(chunks.length).toBeGreaterThan(lost);
  const [, second] = commits;
  expect(second?.title).toMatch(/^Narration of chunks/);
  expect(stepsOfOnlyGuide(service).map((step) => step.title)).toEqual(
    commits.slice(0, 2).map((commit) => commit.title),
  );
  expectNoCommitToOvertakeAudio(service);
});

test("a commit waits for the audio that is still being answered", async ({
  program,
  service,
  user,
  bar,
}) => {
  await startCaptureWithVoice(program, user, bar);
  const { commits } = newestSession(service);
  await sayUntilHeard(service, "Open the menu");

  const release = service.faults.stall(AUDIO);
  const held = await waitFor("a chunk to wait for its answer", async () => {
    await speak("Choose the first entry");
    return service.requestsTo(AUDIO).find((request) => request.status === undefined);
  });
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => service.requestsTo(UPLOAD)).toHaveLength(1);
  expect(service.requestsTo(COMMIT)).toEqual([]);
  release();

  await expect.poll(() => commits).toHaveLength(1);
  expect(commits[0]?.covers).toContain(held.json().seq);
  await user.completeCapture();
  expect(stepsOfOnlyGuide(service)).toMatchObject([{ title: commits[0]?.title }]);
  expectNoCommitToOvertakeAudio(service);
});

test("stopping from the tray closes the microphone, and the words in flight still reach the last step", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  tray,
}) => {
  await startCaptureWithVoice(program, user, bar);
  const { commits } = newestSession(service);
  await sayUntilHeard(service, "Press the blue button");
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => commits).toHaveLength(1);

  // The recording ends while the service has yet to answer the last words.
  const release = service.faults.stall(AUDIO);
  let lastSaid = 0;
  const held = await waitFor("a chunk to wait for its answer", async () => {
    lastSaid = await speak("Then close the window");
    return service.requestsTo(AUDIO).find((request) => request.status === undefined);
  });
  // Recorded while the chunk waits, this waits behind it.
  const queuedSeconds = lastSaid + (await speak("and save the file"));
  await tray.choose("Stop capture");
  await expect.poll(isMicrophoneOpen, { timeout: 1_000 }).toBe(false);
  await speak("Nobody should hear this");
  await keepQuiet(1);

  await mainWindow.click("Complete capture");
  await waitFor("the closing commit to be sent or held back", () => {
    return service.requestsTo(COMMIT).length > 1 || program.log().includes(COMMIT_HELD_BACK);
  });
  release();
  await user.waitForGuide();
  expect(commits.map((commit) => commit.reason)).toEqual(["click", "complete"]);
  const heldSeq = Number(held.json().seq);
  const afterHeld = newestSession(service).chunks.filter((chunk) => chunk.seq > heldSeq);
  expect(afterHeld.some((chunk) => chunk.audible)).toBe(true);
  const sent = [heldSeq, ...afterHeld.map((chunk) => chunk.seq)];
  expect(commits[1]?.covers).toEqual(expect.arrayContaining(sent));
  // What was recorded while the chunk waited, and nothing that was said after the stop.
  expect(secondsOf(afterHeld)).toBeLessThan(queuedSeconds + MAX_QUIET_SECONDS);
  expect(stepsOfOnlyGuide(service)).toMatchObject([{ title: commits[0]?.title }]);
  expect(newestSession(service).ended).toBe(true);
  expectNoCommitToOvertakeAudio(service);
});

/** The words of every commit that heard any, wherever they went, are in the guide. */
function expectEveryNarrationInTheGuide(service: StandInService): void {
  const told = stepsOfOnlyGuide(service)
    .map((step) => step.aiDescription ?? "")
    .join(" ");
  const narrations = newestSession(service).commits.filter((commit) => commit.description);
  expect(narrations.length).toBeGreaterThan(0);
  for (const { description } of narrations) expect(told).toContain(description);
}

const TAKEN_FOR_THE_TRAY = ["click withdrawn (own tray)", "click ignored (own tray)"];
const timesTakenForTheTray = (program: Program) =>
  TAKEN_FOR_THE_TRAY.reduce((times, text) => times + program.timesLogged(text), 0);

test("in a real panel, the words said before the presses on the tray stay with the capture's step", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  panel,
}) => {
  await startCaptureWithVoice(program, user, bar);
  await expect.poll(() => panel.showsIcon(0)).toBe(true);
  const { commits } = newestSession(service);
  await sayUntilHeard(service, "Press the blue button");
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => commits).toHaveLength(1);

  await sayUntilHeard(service, "Then look at the tray");
  await panel.click(0);
  await mainWindow.waitForText("Recording");
  await waitFor("the press on the icon to be taken back", () => timesTakenForTheTray(program) >= 1);
  await sayUntilHeard(service, "And stop the capture there");
  await panel.openMenu(0);
  await panel.choose("Stop capture");
  await mainWindow.waitForText("Capture stopped");
  await waitFor(
    "the presses on the menu to be taken back",
    () => timesTakenForTheTray(program) >= 3,
  );
  await mainWindow.click("Complete capture");
  await user.waitForGuide();

  expect(stepsOfOnlyGuide(service)).toHaveLength(1);
  // The presses that were taken back made no commit: what was said goes with the closing words.
  expect(commits.map((commit) => commit.reason)).toEqual(["click", "complete"]);
  expectEveryNarrationInTheGuide(service);
  expectNoCommitToOvertakeAudio(service);
});

test("completing from the window's footer closes the microphone at once", async ({
  program,
  service,
  user,
  mainWindow,
  bar,
  panel,
}) => {
  await startCaptureWithVoice(program, user, bar);
  await expect.poll(() => panel.showsIcon(0)).toBe(true);
  await user.makeStep(SPOTS[0]);
  await panel.click(0);
  await mainWindow.waitForText("Recording");
  await sayUntilHeard(service, "That is the last of it");

  const release = service.faults.stall(COMMIT);
  await mainWindow.click("Complete capture");
  await expect.poll(isMicrophoneOpen, { timeout: 1_000 }).toBe(false);
  await expect.poll(() => service.requestsTo(COMMIT).length).toBeGreaterThan(1);
  release();
  await user.waitForGuide();
  expectEveryNarrationInTheGuide(service);
});

test("steps keep their narration when voice goes off before a slow service catches up", async ({
  program,
  service,
  user,
  bar,
}) => {
  await startCaptureWithVoice(program, user, bar);
  expect(await isMicrophoneOpen()).toBe(true);
  const { commits } = newestSession(service);

  const catchUp = service.faults.stall(UPLOAD);
  for (const [index, spot] of SPOTS.entries()) {
    await sayUntilHeard(service, "Press this button here");
    await user.makeStep(spot);
    await expect.poll(() => commits).toHaveLength(index + 1);
  }
  await bar.click(VOICE_IS_ON);
  await expect.poll(() => newestSession(service).ended).toBe(true);
  await expect.poll(isMicrophoneOpen).toBe(false);
  catchUp();
  await user.completeCapture();

  expect(stepsOfOnlyGuide(service).map((step) => step.title)).toEqual(
    commits.map((commit) => commit.title),
  );
});

test("voice turned off and on at once opens a new session, and both keep their narration", async ({
  program,
  service,
  user,
  bar,
}) => {
  await startCaptureWithVoice(program, user, bar);
  const release = service.faults.stall(COMMIT);
  await sayUntilHeard(service, "First I open the menu");
  await user.makeStep(SPOTS[0]);
  await expect.poll(() => service.requestsTo(COMMIT)).toHaveLength(1);

  await bar.click(VOICE_IS_ON);
  await bar.click(VOICE_IS_OFF);
  await bar.locate(VOICE_IS_ON);
  expect(service.voiceSessions).toHaveLength(2);
  await sayUntilHeard(service, "Then I choose an entry");
  await user.makeStep(SPOTS[1]);
  await expect.poll(() => service.requestsTo(COMMIT)).toHaveLength(2);
  release();
  await user.completeCapture();

  const [first, second] = service.voiceSessions.map((session) => session.commits[0]?.title);
  expect(stepsOfOnlyGuide(service).map((step) => step.title)).toEqual([first, second]);
  expect(first).toMatch(/^Narration of chunks/);
  expect(second).toMatch(/^Narration of chunks/);
});

test("a session that the service has dropped ends, and a press starts a new one", async ({
  program,
  service,
  user,
  bar,
}) => {
  await startCaptureWithVoice(program, user, bar);
  await sayUntilHeard(service, "Hello there");

  newestSession(service).ended = true;
  let speaking = true;
  const speaker = (async () => {
    while (speaking) await speak("Is anybody listening");
  })();
  await bar.waitForText(VOICE_IS_OFF);
  speaking = false;
  await speaker;
  const refused = service.requestsTo(AUDIO).filter((request) => request.status === 404);
  expect(refused.length).toBeLessThanOrEqual(3);

  await bar.click(VOICE_IS_OFF);
  await bar.locate(VOICE_IS_ON);
  expect(service.voiceSessions).toHaveLength(2);
  await sayUntilHeard(service, "Here I am again");
});

test("voice can be turned on again while the main window stays hidden", async ({
  program,
  service,
  user,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await bar.click(VOICE_IS_OFF);
  await bar.click(VOICE_IS_ON);
  await expect.poll(isMicrophoneOpen).toBe(false);

  await bar.click(VOICE_IS_OFF);
  await bar.locate(VOICE_IS_ON);

  expect(service.voiceSessions).toHaveLength(2);
  await sayUntilHeard(service, "Here I am again");
});

test("a silent microphone is noticed and sends nothing, and a discard closes it", async ({
  program,
  service,
  user,
  bar,
}) => {
  program.launch();
  await user.signIn();
  await user.startCapture();
  await bar.click(VOICE_IS_OFF);
  await program.waitForLog("[voice] no audio from microphone within 4s");
  expect(await isMicrophoneOpen()).toBe(true);

  await bar.click("Discard capture");

  await expect.poll(() => newestSession(service)).toMatchObject({ chunks: [], ended: true });
  await expect.poll(isMicrophoneOpen).toBe(false);
});

test.for([
  { microphone: "missing", status: "No microphone", environment: { PULSE_SERVER: "unix:/none" } },
  { microphone: "blocked", status: "Mic blocked", switchedOff: true },
])(
  "with a $microphone microphone the bar says so, and the capture goes on",
  async ({ status, environment, switchedOff = false }, { program, service, user, bar }) => {
    await run(
      "gsettings",
      "set",
      "org.gnome.desktop.privacy",
      "disable-microphone",
      `${switchedOff}`,
    );
    program.launch(environment);
    await user.signIn();
    await user.startCapture();

    await bar.click(VOICE_IS_OFF);
    await bar.waitForText(new RegExp(status, "i"));

    expect(await isMicrophoneOpen()).toBe(false);
    await user.makeStep(SPOTS[0]);
    await user.completeCapture();
    expect(stepsOfOnlyGuide(service)).toMatchObject([{ title: describedTitle(SPOTS[0]) }]);
  },
);
