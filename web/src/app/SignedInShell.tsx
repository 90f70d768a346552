import { UnsavedSignInNotice } from "@/features/auth/UnsavedSignInNotice";
import { MainProviders } from "./MainProviders";
import { MainShell } from "./MainShell";

interface SignedInShellProps {
  unsavedReason?: string | null;
}

export default function SignedInShell({ unsavedReason = null }: SignedInShellProps) {
  return (
    <MainProviders>
      <MainShell notice={<UnsavedSignInNotice reason={unsavedReason} />} />
    </MainProviders>
  );
}
