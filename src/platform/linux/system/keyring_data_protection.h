#pragma once

#include "platform/credential_store.h"
#include "platform/data_protection.h"

#include <mutex>
#include <string>

namespace quillora::platform {

/// Authenticated encryption under a random key that the first `protect` puts into the user's
/// keyring. Only `protect` may ask the user to unlock the keyring, so keep it off the main thread.
class KeyringDataProtection final : public DataProtection {
public:
    explicit KeyringDataProtection(std::string application_id);

    Result<Bytes> protect(ByteView plain, std::string_view entropy) override;
    tl::expected<Bytes, Unopened> unprotect(ByteView sealed, std::string_view entropy) override;
    /// A keyring that is locked, silent or away keeps the key, and that is the error.
    Result<> forget_key() override;

private:
    CredentialEntry key_entry_;
    /// Without it two first saves would each make a key, and one of them would be lost.
    std::mutex key_creation_mutex_;
};

} // namespace quillora::platform
