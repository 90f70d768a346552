#pragma once

#include "platform/credential_store.h"

namespace quillora::platform {

/// Entries of the Secret Service, by their attributes "service" and "account". Where none runs,
/// there is no entry.
class KeyringCredentialStore final : public CredentialStore {
public:
    Result<std::string> read_secret(const CredentialEntry& entry) override;
    Result<> delete_credential(const CredentialEntry& entry) override;
};

} // namespace quillora::platform
