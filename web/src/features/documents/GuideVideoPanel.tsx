import { TriangleAlert } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { resolveAssetUrl } from "@/service/addresses";
import type { DocumentRecord } from "@/service/documentRecord";
import type { PlayedDocument } from "@/service/videoPlays";
import { LoadingNotice } from "@/ui/LoadingNotice";
import { isVideoGenerating } from "./generation";
import { createVideoPlaySender } from "./videoPlaySender";
import { createVideoPlayTracker } from "./videoPlayTracker";

export function GuideVideoPanel({ document }: { document: DocumentRecord }) {
  const { t } = useTranslation("extension");
  const address = resolveAssetUrl(document.videoUrl);
  const generating = isVideoGenerating(document);
  const failed = document.videoGenerationStatus === "failed";
  if (!generating && !failed && !address) return null;

  return (
    <section className="overflow-hidden rounded-xl border border-ql-line-2 bg-ql-surface">
      <h3 className="border-b border-ql-line px-4 py-2.5 text-[13px] font-semibold text-ql-ink">
        {t("documents.guideVideo")}
      </h3>
      {generating && (
        <LoadingNotice className="py-8">
          {t("documents.videoGenerating", "Generating your guide video…")}
        </LoadingNotice>
      )}
      {failed && (
        <p className="flex items-center gap-2 p-4 text-[13px] text-ql-danger">
          <TriangleAlert size={16} className="shrink-0" />
          {t("documents.videoFailed")}
        </p>
      )}
      {address && !generating && !failed && (
        <GuideVideo
          key={document.id}
          address={address}
          documentId={document.id}
          workspaceId={document.workspaceId}
        />
      )}
    </section>
  );
}

function GuideVideo({ address, ...document }: PlayedDocument & { address: string }) {
  const { t } = useTranslation("extension");
  const [tracker] = useState(() => createVideoPlayTracker());
  const [report] = useState(() => createVideoPlaySender(document));

  return (
    // biome-ignore lint/a11y/useMediaCaption: the service makes no captions; the steps follow as text.
    <video
      src={address}
      controls
      playsInline
      preload="metadata"
      aria-label={t("chrome.walkthrough")}
      className="block max-h-[50vh] w-full bg-black"
      onPlay={() => report(tracker.onPlayStart())}
      onTimeUpdate={({ currentTarget: video }) =>
        report(tracker.onTimeUpdate(video.currentTime, video.duration))
      }
      onEnded={() => report(tracker.onEnded())}
    />
  );
}
