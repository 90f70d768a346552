import { Logo } from "./Logo";
import { useOnboardingText } from "./onboardingTexts";

interface SettingsDrawingProps {
  title: string;
  windows: boolean;
  granted: boolean;
}

/** A sketch of the system's settings page, so that the user knows which switch to look for. */
export function SettingsDrawing({ title, windows, granted }: SettingsDrawingProps) {
  const text = useOnboardingText();
  return (
    <div className="ob-drawing" aria-hidden>
      <div className="ob-drawing-title">
        {!windows && <span className="ob-window-buttons" />}
        <span>
          {text(windows ? "visual.pathWindows" : "visual.path")} › <strong>{title}</strong>
        </span>
      </div>
      <OtherProgramRow />
      <div className="ob-drawing-row ob-drawing-ours">
        <Logo size={22} />
        Quillora
        <span className="ob-switch" data-on={granted} />
      </div>
      <OtherProgramRow />
    </div>
  );
}

function OtherProgramRow() {
  return (
    <div className="ob-drawing-row ob-drawing-other">
      <span className="ob-sketch-icon" />
      <span className="ob-sketch-name" />
      <span className="ob-switch" />
    </div>
  );
}
