import { describe, expect, it, vi } from "vitest";
import { apiClient } from "@/service/apiClient";
import { createVideoPlaySender } from "./videoPlaySender";
import { createVideoPlayTracker } from "./videoPlayTracker";

describe("the tracker", () => {
  it("reports each new whole percent of a play once, across pauses and seeks", () => {
    const tracker = createVideoPlayTracker(() => "play");
    expect(tracker.onTimeUpdate(5, 100)).toBeUndefined();
    expect(tracker.onEnded()).toBeUndefined();
    expect(tracker.onPlayStart()).toEqual({ type: "start", clientPlayId: "play" });
    expect(tracker.onPlayStart()).toBeUndefined();

    for (const duration of [0, Number.NaN, Number.POSITIVE_INFINITY]) {
      expect(tracker.onTimeUpdate(5, duration)).toBeUndefined();
    }
    const reported = [0, 10.25, 10.75, 11.5, 3, 11.75, 120].flatMap(
      (time) => tracker.onTimeUpdate(time, 100)?.percent ?? [],
    );
    expect(reported).toEqual([10.25, 11.5, 100]);
  });

  it("begins a new play after the end", () => {
    const tracker = createVideoPlayTracker();
    const first = tracker.onPlayStart()?.clientPlayId;
    tracker.onTimeUpdate(90, 100);
    expect(tracker.onEnded()).toEqual({ type: "complete", clientPlayId: first, percent: 100 });

    expect(tracker.onPlayStart()?.clientPlayId).not.toBe(first);
    expect(tracker.onTimeUpdate(1, 100)?.percent).toBe(1);
  });
});

describe("the sender", () => {
  it("drops a play whose start was lost, and still reports the next one", async () => {
    const post = vi
      .spyOn(apiClient, "post")
      .mockResolvedValue({ success: true, data: { playId: "second" } })
      .mockRejectedValueOnce(new Error("Network Error"));
    const report = createVideoPlaySender({ documentId: "d" });

    report({ type: "start", clientPlayId: "a" });
    report({ type: "progress", clientPlayId: "a", percent: 10 });
    await vi.waitFor(() => expect(post.mock.settledResults[0]?.type).toBe("rejected"));
    report({ type: "complete", clientPlayId: "a", percent: 100 });
    report({ type: "start", clientPlayId: "b" });
    report({ type: "progress", clientPlayId: "b", percent: 5 });

    await vi.waitFor(() => expect(post).toHaveBeenCalledTimes(3));
    expect(post.mock.calls.map(([, body]) => body)).toMatchObject([
      { event: "start", clientPlayId: "a" },
      { event: "start", clientPlayId: "b", playId: undefined },
      { event: "progress", clientPlayId: "b", playId: "second", percent: 5 },
    ]);
  });
});
