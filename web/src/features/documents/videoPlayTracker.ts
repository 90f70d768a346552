import type { VideoPlayEvent } from "@/service/videoPlays";

const WHOLE_VIDEO = 100;

interface VideoPlayTracker {
  onPlayStart(): VideoPlayEvent | undefined;
  onTimeUpdate(currentTime: number, duration: number): VideoPlayEvent | undefined;
  onEnded(): VideoPlayEvent | undefined;
}

/** Turns a player's events into plays. A play lasts to the video's end, across pauses and seeks. */
export function createVideoPlayTracker(
  createId: () => string = () => crypto.randomUUID(),
): VideoPlayTracker {
  let play: { clientPlayId: string; lastWholePercent: number } | undefined;

  return {
    onPlayStart() {
      if (play) return undefined;
      play = { clientPlayId: createId(), lastWholePercent: -1 };
      return { type: "start", clientPlayId: play.clientPlayId };
    },

    onTimeUpdate(currentTime, duration) {
      const measurable = Number.isFinite(currentTime) && Number.isFinite(duration) && duration > 0;
      if (!play || !measurable) return undefined;
      const percent = Math.min(WHOLE_VIDEO, (currentTime / duration) * WHOLE_VIDEO);
      if (percent <= 0 || Math.floor(percent) <= play.lastWholePercent) return undefined;
      play.lastWholePercent = Math.floor(percent);
      return { type: "progress", clientPlayId: play.clientPlayId, percent };
    },

    onEnded() {
      if (!play) return undefined;
      const { clientPlayId } = play;
      play = undefined;
      return { type: "complete", clientPlayId, percent: WHOLE_VIDEO };
    },
  };
}
