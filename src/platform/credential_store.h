#pragma once

#include "support/result.h"

#include <string>

namespace quillora::platform {

struct CredentialEntry {
    std::string service;
    std::string account;
};

/// Both operations fail with this text when there is no such entry.
inline constexpr auto kNoMatchingEntry = "No matching entry found in secure storage";

/// Never asks the user anything, so the main thread may call it.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual Result<std::string> read_secret(const CredentialEntry& entry) = 0;
    virtual Result<> delete_credential(const CredentialEntry& entry) = 0;
};

} // namespace quillora::platform
