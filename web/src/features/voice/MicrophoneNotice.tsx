import { MicOff } from "lucide-react";
import { useEffect, useState } from "react";
import { subscribeVoiceEvents } from "@/narration/voiceSession";
import { voiceStatusText } from "@/narration/voiceStatus";

/** Tells the user what to do while the microphone waits for a permission or is blocked. */
export function MicrophoneNotice() {
  const [notice, setNotice] = useState<string | null>(null);

  useEffect(
    () =>
      subscribeVoiceEvents((event) => {
        if (event.type !== "status") return;
        const needsUser = event.permission === "needed" || event.permission === "denied";
        setNotice(needsUser ? voiceStatusText(event) : null);
      }),
    [],
  );

  if (!notice) return null;
  return (
    <div
      role="status"
      className="flex shrink-0 items-center gap-2 border-b border-ql-line bg-ql-warn-soft px-4 py-2 text-[13px] font-medium text-ql-ink"
    >
      <MicOff size={16} className="shrink-0 text-ql-warn-strong" aria-hidden />
      {notice}
    </div>
  );
}
