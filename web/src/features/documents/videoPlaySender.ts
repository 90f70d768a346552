import { type PlayedDocument, reportVideoPlay, type VideoPlayEvent } from "@/service/videoPlays";

/** Reports plays one event at a time, since all but a start need the id that the start answers. */
export function createVideoPlaySender(document: PlayedDocument): (event?: VideoPlayEvent) => void {
  const queue: VideoPlayEvent[] = [];
  let playId: string | undefined;
  let sending = false;

  async function send(event: VideoPlayEvent): Promise<void> {
    if (event.type === "start") {
      playId = undefined;
      playId = await reportVideoPlay(document, event);
    } else if (playId) {
      // Without an id the play's start was lost, and its events must not hold up the next play.
      await reportVideoPlay(document, event, playId);
    }
  }

  async function sendQueued(): Promise<void> {
    sending = true;
    try {
      for (let event = queue.shift(); event; event = queue.shift()) await send(event);
    } catch {
      queue.length = 0;
    } finally {
      sending = false;
    }
  }

  return (event) => {
    if (!event) return;
    queue.push(event);
    if (!sending) void sendQueued();
  };
}
