#include "platform/linux/system/keyring_data_protection.h"

#include "platform/linux/system/keyring.h"
#include "platform/linux/system/sealing.h"
#include "support/base64.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>

namespace quillora::platform {
namespace {

constexpr auto kKeyAccount = "data-protection-key";

/// None for a missing secret, and for one that is no key and so has never protected anything.
std::optional<SealingKey> key_in(const std::optional<std::string>& secret) {
    const auto bytes = decode_base64(secret.value_or(""));
    SealingKey key;
    if (!bytes || bytes->size() != key.size()) return std::nullopt;
    std::ranges::copy(*bytes, key.begin());
    return key;
}

Result<SealingKey> find_or_create_key(const CredentialEntry& entry) {
    Keyring keyring(Keyring::Prompts::allowed);
    const auto secret = keyring.read(entry);
    if (!secret) return fail(secret.error());
    if (const auto key = key_in(*secret)) return *key;

    const auto key = random_sealing_key();
    const auto label = fmt::format("Data protection key of {}", entry.service);
    const auto written = keyring.write(entry, label, encode_base64(key));
    if (!written) return fail(written.error());
    return key;
}

} // namespace

KeyringDataProtection::KeyringDataProtection(std::string application_id)
    : key_entry_{.service = std::move(application_id), .account = kKeyAccount} {
    if (sodium_init() < 0) std::abort();
}

Result<Bytes> KeyringDataProtection::protect(ByteView plain, std::string_view entropy) {
    const std::scoped_lock lock(key_creation_mutex_);
    const auto key = find_or_create_key(key_entry_);
    if (!key) return fail(key.error());
    return seal(*key, plain, entropy);
}

tl::expected<Bytes, Unopened> KeyringDataProtection::unprotect(ByteView sealed,
                                                               std::string_view entropy) {
    using Failure = tl::unexpected<Unopened>;
    // An empty or cut-off file is damaged behind a locked or absent keyring too.
    if (auto form = check_sealed_form(sealed); !form) {
        return Failure({.reason = form.error(), .damaged = true});
    }
    const auto secret = Keyring(Keyring::Prompts::forbidden).read(key_entry_);
    if (!secret) return Failure({.reason = secret.error()});
    // A keyring that answers without the key has lost it, as after a reset: the data can never
    // be opened again, and the next save makes a new key anyway.
    const auto key = key_in(*secret);
    if (!key) return Failure({.reason = "the keyring holds no key", .damaged = true});
    return unseal(*key, sealed, entropy).map_error([](std::string reason) {
        return Unopened{.reason = std::move(reason), .damaged = true};
    });
}

Result<> KeyringDataProtection::forget_key() {
    // Not under the lock of key creation, which a save may hold while the user is asked to unlock
    // the keyring. A key that is made meanwhile is new, and what it protects opens.
    auto erased = Keyring(Keyring::Prompts::forbidden).erase(key_entry_);
    if (!erased) return fail(erased.error());
    return {};
}

} // namespace quillora::platform
