/*
 * Opens a fresh `Keyring` for each call and forbids prompts, so neither operation asks the user to
 * unlock anything. If no usable service was opened, the answer is the same as for a missing entry;
 * a locked item keeps its own error.
 */
#include "platform/linux/system/keyring_credential_store.h"

#include "platform/linux/system/keyring.h"

namespace quillora::platform {

Result<std::string> KeyringCredentialStore::read_secret(const CredentialEntry& entry) {
    Keyring keyring(Keyring::Prompts::forbidden);
    if (!keyring.is_available()) return fail(kNoMatchingEntry);
    const auto found = keyring.read(entry);
    if (!found) return fail(found.error());
    if (const auto& secret = *found) return *secret;
    return fail(kNoMatchingEntry);
}

Result<> KeyringCredentialStore::delete_credential(const CredentialEntry& entry) {
    Keyring keyring(Keyring::Prompts::forbidden);
    if (!keyring.is_available()) return fail(kNoMatchingEntry);
    const auto erased = keyring.erase(entry);
    if (!erased) return fail(erased.error());
    // Nothing matched, so deleting the same entry twice fails the second time.
    if (!*erased) return fail(kNoMatchingEntry);
    return {};
}

} // namespace quillora::platform
