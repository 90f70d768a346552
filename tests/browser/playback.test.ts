import type { Page } from "playwright-core";
import { expect } from "vitest";
import { fileReply } from "../../tools/stand-in-service/reply";
import { test } from "./support/test";

const PATIENCE = { timeout: 20_000 };

/** About a second of changing colours. */
async function recordVideo(page: Page): Promise<Buffer> {
  const bytes = await page.evaluate(async () => {
    const canvas = Object.assign(document.createElement("canvas"), { width: 64, height: 36 });
    const context = canvas.getContext("2d") as CanvasRenderingContext2D;
    const recorder = new MediaRecorder(canvas.captureStream(), { mimeType: "video/webm" });
    const recorded = new Promise<BlobEvent>((resolve) => {
      recorder.ondataavailable = resolve;
    });
    const started = new Promise((resolve) => {
      recorder.onstart = resolve;
    });

    let hue = 0;
    const painter = setInterval(() => {
      context.fillStyle = `hsl(${hue++ * 10} 80% 50%)`;
      context.fillRect(0, 0, canvas.width, canvas.height);
    }, 40);
    recorder.start();
    await started;
    setTimeout(() => recorder.stop(), 1000);

    const { data } = await recorded;
    clearInterval(painter);
    return [...new Uint8Array(await data.arrayBuffer())];
  });
  return Buffer.from(bytes);
}

test("a guide's video plays, and each play is reported from start to end", async ({ openApp }) => {
  const { page, service } = await openApp({
    prepare: (service) =>
      service.seedGuide({ title: "Pay an invoice", steps: ["Pay"], videoUrl: "/media/guide.webm" }),
  });
  const body = await recordVideo(page);
  await page.route(`${service.origin}/media/guide.webm`, (route) =>
    route.fulfill({ contentType: "video/webm", body }),
  );
  await page.getByText("Pay an invoice").click();
  const player = page.getByLabel("Guide walkthrough video");
  const playToEnd = () =>
    player.evaluate(async (video: HTMLVideoElement) => {
      await video.play();
      video.pause();
      await video.play();
      await new Promise((resolve) => video.addEventListener("ended", resolve));
      return video.getVideoPlaybackQuality().totalVideoFrames;
    });
  const completed = () => service.videoPlays.map((play) => play.completed);

  // The whole play is over before its start is answered, so every later event has to wait.
  const answerStart = service.faults.stall("POST /api/analytics/pro/video-plays");
  expect(await playToEnd()).toBeGreaterThan(1);
  answerStart();
  await expect.poll(completed, PATIENCE).toEqual([true]);

  const percents = service.videoPlays[0]?.percents ?? [];
  expect(percents[0]).toBeLessThan(100);
  expect(percents).toEqual(percents.toSorted((a, b) => a - b));
  expect(percents.at(-1)).toBe(100);

  await playToEnd();
  await expect.poll(completed, PATIENCE).toEqual([true, true]);
});

test("the chosen voice's sample plays, and a sample that fails says so", async ({ openApp }) => {
  const preview = "POST /api/user/guide-video-voice-preview";
  const { page, service } = await openApp();
  // The sample's element is never in the document, so it can only be met as it is told to play.
  const samples = await page.evaluateHandle(() => {
    const played: HTMLMediaElement[] = [];
    const { play } = HTMLMediaElement.prototype;
    HTMLMediaElement.prototype.play = function () {
      played.push(this);
      return play.call(this);
    };
    return played;
  });
  const playSample = () => page.getByRole("button", { name: "Play voice sample" }).click();

  await page.getByRole("button", { name: "Settings" }).click();
  await page.getByLabel("Voice", { exact: true }).click();
  await page.getByRole("option", { name: "Gemma" }).click();
  await playSample();
  await page.waitForFunction(([audio]) => audio?.ended && audio.currentTime > 0, samples);
  expect(String(service.requestsTo(preview)[0]?.body)).toBe('{"voice":"Gemma","language":"en"}');

  service.faults.fail(preview, { message: "No voices today", times: 1 });
  await playSample();
  await page.getByRole("alert").getByText("No voices today").waitFor();

  service.faults.answer(preview, fileReply("audio/wav", "not a sound"));
  await playSample();
  await page.getByRole("alert").filter({ hasNotText: "No voices today" }).waitFor();
});
