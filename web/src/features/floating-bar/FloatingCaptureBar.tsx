import { Check, GripVertical, Pause, Play, Trash2 } from "lucide-react";
import type { MouseEvent, ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { currentWindow } from "@/bridge/currentWindow";
import { dragRegion } from "@/bridge/shellObject";
import { statusLabel, stepText } from "./barTexts";
import { formatElapsed } from "./captureClock";
import { MicrophoneButton } from "./MicrophoneButton";
import { useBarCapture } from "./useBarCapture";
import { useBarVoice } from "./useBarVoice";
import "./floatingBar.css";

const PRIMARY_BUTTON = 0;

export function FloatingCaptureBar() {
  const { t } = useTranslation("extension");
  const { recording, paused, steps, elapsed, togglePause, finish } = useBarCapture();
  const voice = useBarVoice();
  if (!recording) return null;

  const status = statusLabel(t, steps, paused, voice.permission);
  const count = stepText(t, steps);
  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: it stands in for the window's title bar
    <div className="ql-extension bar" onMouseDown={dragWindow} {...dragRegion}>
      <div className="bar-pill" data-crowded={count.tone !== undefined} {...dragRegion}>
        <div className="bar-handle" title={t("chrome.dragToMove")} {...dragRegion}>
          <GripVertical size={16} />
        </div>

        <div className="bar-status" {...dragRegion}>
          <span className={paused ? "bar-dot" : "bar-dot ql-v2-pulse-rec"} />
          <div className="bar-texts" {...dragRegion}>
            <span role="status" className="bar-label" data-tone={status.tone}>
              {status.text}
            </span>
            <div className="bar-figures">
              <span className="bar-time">{formatElapsed(elapsed)}</span>
              <span className="bar-figure-divider" />
              <span
                role="status"
                className="bar-steps"
                data-tone={count.tone}
                title={count.tooltip}
              >
                {count.text}
              </span>
            </div>
          </div>
        </div>

        <span className="bar-divider" />

        {/* biome-ignore lint/a11y/noStaticElementInteractions: it only keeps a press from dragging */}
        <div className="bar-buttons" onMouseDown={(event) => event.stopPropagation()}>
          <MicrophoneButton voice={voice} />
          <BarButton kind="pause" label={paused ? "Resume" : "Pause"} onClick={togglePause}>
            {paused ? (
              <Play size={14} fill="currentColor" className="bar-play" />
            ) : (
              <Pause size={14} fill="currentColor" />
            )}
          </BarButton>
          <BarButton
            kind="complete"
            label={t("chrome.stopBuild")}
            onClick={() => finish("complete")}
          >
            <Check size={16} strokeWidth={2.5} />
          </BarButton>
          <BarButton
            kind="discard"
            label={t("chrome.discardCapture")}
            onClick={() => finish("discard")}
          >
            <Trash2 size={14} />
          </BarButton>
        </div>
      </div>
    </div>
  );
}

interface BarButtonProps {
  kind: "pause" | "complete" | "discard";
  label: string;
  onClick(): void;
  children: ReactNode;
}

function BarButton({ kind, label, onClick, children }: BarButtonProps) {
  return (
    <button
      type="button"
      className={`bar-button bar-${kind}`}
      title={label}
      aria-label={label}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

function dragWindow(event: MouseEvent) {
  if (event.button !== PRIMARY_BUTTON) return;
  currentWindow.startDragging().catch((error) => console.error("Failed to startDragging:", error));
}
