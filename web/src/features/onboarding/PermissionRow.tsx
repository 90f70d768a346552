import { Mic, Monitor, MousePointerClick } from "lucide-react";
import type { ReactNode } from "react";
import type { PermissionStep } from "./onboardingSteps";

const ICONS = { accessibility: MousePointerClick, screen_recording: Monitor, microphone: Mic };

interface PermissionRowProps {
  step: PermissionStep;
  title: string;
  detail?: string;
  tag: ReactNode;
}

export function PermissionRow({ step, title, detail, tag }: PermissionRowProps) {
  const Icon = ICONS[step];
  return (
    <li className="ob-card">
      <span className="ob-card-icon">
        <Icon size={18} />
      </span>
      <span className="ob-card-texts">
        <strong>{title}</strong>
        {detail && <span>{detail}</span>}
      </span>
      {tag}
    </li>
  );
}
