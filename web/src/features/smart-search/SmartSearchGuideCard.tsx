import { ChevronRight } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { resolveAssetUrl } from "@/service/addresses";
import type { AssistantGuide } from "@/service/aiAssistantService";
import { parseDate } from "@/support/dates";
import { Button } from "@/ui/Button";

export interface GuideActions {
  onView: (guideId: string, shareLink: string) => void;
  onTeachMe: (guideId: string, shareLink: string) => void;
}

interface GuidePartProps {
  guide: AssistantGuide;
  onOpen: () => void;
}

export function SmartSearchGuideCard({
  guide,
  onView,
  onTeachMe,
}: GuideActions & { guide: AssistantGuide }) {
  const { t, i18n } = useTranslation("extension");
  const shareLink = resolveAssetUrl(guide.shareLink) ?? guide.shareLink;
  const open = () => onView(guide.id, shareLink);
  const date = parseDate(guide.updatedAt)?.toLocaleDateString(i18n.language);

  return (
    <article className="rounded-lg border border-ql-line bg-ql-surface">
      <div className="flex items-start gap-3 p-3">
        <GuidePreview guide={guide} onOpen={open} />
        <div className="min-w-0 flex-1 text-xs text-ql-muted">
          {guide.workspaceName.trim() && <p className="truncate">{guide.workspaceName}</p>}
          <h4 className="text-sm font-semibold text-ql-ink">{guide.title}</h4>
          {guide.description.trim() && (
            <p className="mt-0.5 line-clamp-2 text-[13px] text-ql-text-2">{guide.description}</p>
          )}
          <p className="mt-1">
            {t("smartSearch.steps", { count: guide.steps.length })}
            {date && ` · ${t("smartSearch.updatedOn", { date })}`}
          </p>
          <div className="mt-2.5 flex flex-wrap gap-2">
            <Button size="sm" className="px-3" onClick={open}>
              {t("smartSearch.openGuide")}
            </Button>
            <Button
              variant="outline"
              size="sm"
              className="border-ql-line-2 px-3 text-ql-ink"
              onClick={() => onTeachMe(guide.id, shareLink)}
            >
              {t("guideCard.teachMe")}
            </Button>
          </div>
        </div>
      </div>
      {guide.steps.length > 0 && <StepPreview guide={guide} onOpen={open} />}
    </article>
  );
}

function GuidePreview({ guide, onOpen }: GuidePartProps) {
  const { t } = useTranslation("extension");
  const [broken, setBroken] = useState(false);
  const picture = resolveAssetUrl(
    guide.introCoverUrl.trim() || guide.thumbnail.trim() || guide.firstStepImageUrl,
  );

  return (
    <button
      type="button"
      onClick={onOpen}
      className="relative aspect-video w-[36%] shrink-0 overflow-hidden rounded-md border border-ql-line bg-ql-chip"
    >
      {picture && !broken && (
        <img
          src={picture}
          alt=""
          onError={() => setBroken(true)}
          className="absolute inset-0 size-full object-cover"
        />
      )}
      <span className="absolute bottom-1.5 left-1.5 rounded-sm bg-ql-ink/75 px-1.5 py-0.5 text-[10px] font-medium text-white">
        {t("smartSearch.videoPreview")}
      </span>
    </button>
  );
}

function StepPreview({ guide: { steps }, onOpen }: GuidePartProps) {
  const { t } = useTranslation("extension");
  const [expanded, setExpanded] = useState(false);

  return (
    <div className="border-t border-ql-line">
      <button
        type="button"
        aria-expanded={expanded}
        onClick={() => setExpanded(!expanded)}
        className="flex w-full items-center gap-1 rounded-b-lg px-3 py-2 text-xs font-medium text-ql-text-2 hover:text-ql-ink"
      >
        <ChevronRight size={14} className={expanded ? "rotate-90" : undefined} />
        {t("smartSearch.previewSteps")}
      </button>
      {expanded && (
        <div className="px-3 pb-2">
          <ol className="list-decimal space-y-1 pl-8 text-[13px] text-ql-text-2 marker:text-ql-muted">
            {steps.map((title, index) => (
              <li key={index}>{title}</li>
            ))}
          </ol>
          <Button variant="link" size="sm" className="mt-1 px-4 text-ql-link" onClick={onOpen}>
            {t("smartSearch.openFullGuide", { count: steps.length })}
          </Button>
        </div>
      )}
    </div>
  );
}
