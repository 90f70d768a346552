import { Check, Pause, Play, Trash2 } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useCaptureStore } from "@/state/captureStore";
import { dispatchPageEvent } from "@/support/pageEvents";
import { Button } from "@/ui/Button";
import { DiscardCaptureDialog } from "./DiscardCaptureDialog";
import { discardCapture, togglePause } from "./footerActions";

const SIDE_BUTTON = "rounded-[10px] border-ql-line-2 [&_svg]:size-4";

/** A stopped capture can no longer be paused: only completed or discarded. */
export function CaptureFooter({ stopped = false }: { stopped?: boolean }) {
  const { t } = useTranslation("extension");
  const isPaused = useCaptureStore((state) => state.isPaused);
  const [confirmingDiscard, setConfirmingDiscard] = useState(false);

  return (
    <footer className="grid shrink-0 grid-cols-2 gap-2 border-t border-ql-line bg-ql-surface px-3.5 py-3">
      {!stopped && (
        <Button
          variant="outline"
          className={`${SIDE_BUTTON} hover:bg-ql-chip`}
          onClick={togglePause}
        >
          {isPaused ? <Play /> : <Pause />}
          {t(isPaused ? "capture.resume" : "capture.pause")}
        </Button>
      )}
      <Button
        variant="outline"
        className={`${SIDE_BUTTON} text-ql-danger hover:bg-ql-danger-soft ${stopped ? "col-span-2" : ""}`}
        onClick={() => setConfirmingDiscard(true)}
      >
        <Trash2 />
        {t("capture.discard")}
      </Button>
      <Button
        className="col-span-2 h-11 rounded-[10px] [&_svg]:size-[18px]"
        onClick={() => dispatchPageEvent("completeCapture")}
      >
        <Check />
        {t("capture.completeCapture")}
      </Button>
      <DiscardCaptureDialog
        open={confirmingDiscard}
        onOpenChange={setConfirmingDiscard}
        onConfirm={discardCapture}
      />
    </footer>
  );
}
