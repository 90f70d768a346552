import * as Dialog from "@radix-ui/react-dialog";
import { Trash2 } from "lucide-react";
import { useRef } from "react";
import { Button } from "@/ui/Button";

interface DiscardCaptureDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onConfirm: () => void;
}

export function DiscardCaptureDialog({ open, onOpenChange, onConfirm }: DiscardCaptureDialogProps) {
  const keepButton = useRef<HTMLButtonElement>(null);

  // A stray Enter must not throw the capture away.
  function focusKeepButton(event: Event) {
    event.preventDefault();
    keepButton.current?.focus();
  }

  return (
    <Dialog.Root open={open} onOpenChange={onOpenChange}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-50 bg-ql-ink/[0.32] backdrop-blur-[2px]" />
        <Dialog.Content
          className="cap-sheet fixed inset-x-0 bottom-0 z-50 flex flex-col rounded-t-[18px] bg-ql-surface p-5 outline-none"
          onOpenAutoFocus={focusKeepButton}
        >
          <span className="flex size-10 items-center justify-center rounded-[10px] bg-ql-danger-soft text-ql-danger">
            <Trash2 size={20} />
          </span>
          <Dialog.Title className="mt-3 text-[17px] font-bold text-ql-ink">
            Discard capture?
          </Dialog.Title>
          <Dialog.Description className="mt-1 text-sm text-ql-muted">
            This action is permanent. You can edit a document when you are done capturing.
          </Dialog.Description>
          <Dialog.Close asChild onClick={() => onConfirm()}>
            <Button
              variant="destructive"
              className="mt-5 h-11 rounded-[10px] font-bold [&_svg]:size-4"
            >
              <Trash2 />
              Discard
            </Button>
          </Dialog.Close>
          <Dialog.Close asChild>
            <Button
              ref={keepButton}
              variant="outline"
              className="mt-2 h-11 rounded-[10px] border-ql-line-2 hover:bg-ql-chip"
            >
              Keep capturing
            </Button>
          </Dialog.Close>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
