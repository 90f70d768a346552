import { MainProviders } from "./MainProviders";
import { MainShell } from "./MainShell";

export default function SignedInShell() {
  return (
    <MainProviders>
      <MainShell />
    </MainProviders>
  );
}
