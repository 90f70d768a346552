#pragma once

#include "platform/credential_store.h"
#include "platform/data_protection.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace quillora::fakes {

struct FakeCredentialStore : platform::CredentialStore {
    Result<std::string> read_secret(const platform::CredentialEntry& entry) override {
        on_use();
        asked = entry;
        return secret;
    }

    Result<> delete_credential(const platform::CredentialEntry&) override {
        on_use();
        if (refused_deletion) return fail(*refused_deletion);
        if (!secret) return fail(secret.error());
        secret = fail(platform::kNoMatchingEntry);
        return {};
    }

    /// An error here is the outcome of both operations.
    Result<std::string> secret = fail(platform::kNoMatchingEntry);
    /// Deletion alone fails with it, as it does for an entry that stays locked.
    std::optional<std::string> refused_deletion;
    platform::CredentialEntry asked;
    /// Runs first in both operations, on the caller's thread.
    std::function<void()> on_use = [] {};
};

/// Writes the key, the entropy and the plain text backwards, so that a test can tell the forms
/// apart. The first key is empty.
struct FakeDataProtection : platform::DataProtection {
    Result<Bytes> protect(ByteView plain, std::string_view entropy) override {
        // Looked up before the slow part, as in the keyring.
        auto text = key();
        if (const auto allowed = on_use(); !allowed) return fail(allowed.error());
        text.append(entropy).append(text_of(plain));
        return Bytes(text.rbegin(), text.rend());
    }

    tl::expected<Bytes, platform::Unopened> unprotect(ByteView sealed,
                                                      std::string_view entropy) override {
        using Failure = tl::unexpected<platform::Unopened>;
        if (const auto allowed = on_use(); !allowed) return Failure({.reason = allowed.error()});
        const std::string text(sealed.rbegin(), sealed.rend());
        const auto prefix = key().append(entropy);
        if (!text.starts_with(prefix)) return Failure({.reason = "not ours", .damaged = true});
        return to_bytes(text.substr(prefix.size()));
    }

    Result<> forget_key() override {
        if (const auto allowed = on_forget(); !allowed) return allowed;
        ++keys_forgotten;
        return {};
    }

    std::string key() const { return std::string(keys_forgotten, '#'); }

    /// Runs in both operations before they seal or open, and can make them fail.
    std::function<Result<>()> on_use = [] { return Result<>(); };
    /// Runs first in `forget_key`, and can make it fail.
    std::function<Result<>()> on_forget = [] { return Result<>(); };
    std::atomic<int> keys_forgotten = 0;
};

} // namespace quillora::fakes
