#include "auth/token_store.h"

#include "support/identity.h"
#include "support/text.h"

#include <algorithm>
#include <array>

namespace quillora::auth {
namespace {

platform::CredentialEntry credential_entry() {
    return {.service = kApplicationId, .account = "tokens"};
}

bool is_not_found_error(std::string_view error) {
    constexpr std::array kPhrases{"no matching", "no entry", "not found", "could not be found"};
    const auto text = to_ascii_lower(error);
    return std::ranges::any_of(kPhrases, [&](auto phrase) { return contains(text, phrase); });
}

bool is_usable(const StoredTokens& tokens) {
    return !tokens.access_token.empty();
}

Result<StoredTokens> accept_loaded_tokens(StoredTokens tokens) {
    if (!is_usable(tokens)) return fail(kInvalidTokenPayload);
    return tokens;
}

Result<StoredTokens> tokens_in(const Result<std::string>& text) {
    return text.and_then(parse_stored_tokens).and_then(accept_loaded_tokens);
}

} // namespace

std::optional<StoredTokens> TokenStore::TokenCache::get() const {
    const std::scoped_lock lock(mutex_);
    return tokens_;
}

void TokenStore::TokenCache::set(std::optional<StoredTokens> tokens) {
    const std::scoped_lock lock(mutex_);
    tokens_ = std::move(tokens);
}

bool TokenStore::TokenCache::set_if(const std::optional<StoredTokens>& expected,
                                    std::optional<StoredTokens> tokens) {
    const std::scoped_lock lock(mutex_);
    if (tokens_ != expected) return false;
    tokens_ = std::move(tokens);
    return true;
}

Result<> TokenStore::save_tokens(const StoredTokens& tokens) {
    cache_.set(tokens);
    signed_out_ = false;
    return write_storage(tokens);
}

bool TokenStore::save_tokens_if_current(const StoredTokens& expected, const StoredTokens& tokens) {
    if (!cache_.set_if(expected, tokens)) return false;
    const auto started = writers_.spawn([this, tokens] { write_storage(tokens); });
    if (!started) write_storage(tokens);
    return true;
}

std::optional<StoredTokens> TokenStore::cached_session() const {
    auto cached = cache_.get();
    if (cached && is_usable(*cached)) return cached;
    return std::nullopt;
}

Result<StoredTokens> TokenStore::load_tokens() {
    return load().map_error([](const Unloaded& unloaded) { return unloaded.reason; });
}

TokenStore::Loaded TokenStore::load() {
    while (true) {
        const auto cached = cache_.get();
        if (cached && is_usable(*cached)) return *cached;
        if (signed_out_) return tl::unexpected(Unloaded{platform::kNoMatchingEntry});

        const auto reads_before = reads_.load();
        const std::scoped_lock lock(storage_mutex_);
        // A clear came while this load waited for it.
        if (signed_out_) continue;
        if (reads_ != reads_before) {
            // Another load has just visited the storage. A poll that comes while the keyring
            // hangs must not queue a visit of its own.
            if (cached_session()) continue;
            if (!last_read_) return last_read_;
        }
        auto stored = read_storage();
        last_read_ = stored;
        ++reads_;
        if (!stored || cache_.set_if(cached, *stored)) return stored;
        // A save came in between, and is newer than what was read.
    }
}

bool TokenStore::holds_session() {
    const auto loaded = load();
    return loaded || loaded.error().may_hold_session;
}

Result<> TokenStore::clear_tokens() {
    const std::scoped_lock lock(storage_mutex_);
    cache_.set(std::nullopt);
    signed_out_ = true;
    return clear_storage();
}

bool TokenStore::clear_tokens_if_current(const StoredTokens& expected) {
    const std::scoped_lock lock(storage_mutex_);
    if (!cache_.set_if(expected, std::nullopt)) return false;
    signed_out_ = true;
    clear_storage();
    return true;
}

TokenStore::Loaded TokenStore::read_storage() {
    using Kind = TokenFile::Unread::Kind;
    const auto secret = credentials_.read_secret(credential_entry());
    if (auto tokens = tokens_in(secret)) return *tokens;

    const auto file = file_.read_token_file();
    const auto tokens =
        tokens_in(file.map_error([](const TokenFile::Unread& unread) { return unread.reason; }));
    if (tokens) return *tokens;
    const auto file_kind = file ? Kind::spoilt : file.error().kind;
    const bool entry_unread = !secret && !is_not_found_error(secret.error());
    // Where the entry is only missing, a file that is there but cannot be read tells why.
    const bool file_tells = !secret && !entry_unread && file_kind != Kind::missing;
    return tl::unexpected(Unloaded{
        .reason = !secret && !file_tells ? secret.error() : tokens.error(),
        .may_hold_session = entry_unread || file_kind == Kind::unreadable_now,
    });
}

Result<> TokenStore::write_storage(const StoredTokens& tokens) {
    load_failure_logged_ = false;
    const auto text = serialize_stored_tokens(tokens);
    Result<> written;
    for (bool sealed_anew = false; !sealed_anew;) {
        const auto clears_before = clears_.load();
        const auto draft = file_.prepare(text);
        if (!draft) {
            written = fail(draft.error());
            break;
        }
        const std::scoped_lock lock(storage_mutex_);
        // A later save or a clear may have overtaken this one.
        if (cache_.get() != tokens) break;
        // A clear that came while the draft was sealed may have forgotten its key: written, it
        // would never open, and the user would be told that the sign-in is kept.
        sealed_anew = clears_ == clears_before;
        if (sealed_anew) written = file_.replace(*draft);
    }
    if (!written) log_.app_log("[auth] token file save failed: {}", written.error());
    const std::scoped_lock lock(storage_mutex_);
    if (cache_.get() == tokens) keeping_.note(written);
    return written;
}

Result<> TokenStore::clear_storage() {
    load_failure_logged_ = false;
    const auto file = file_.remove();
    // Counted once the key is forgotten, so that a save sealed before sees it.
    ++clears_;
    if (file == TokenFile::Removal::spoilt) {
        log_.app_log("[auth] token file could not be removed; its key is forgotten");
    }
    auto credential = credentials_.delete_credential(credential_entry());
    if (!credential && !is_not_found_error(credential.error())) return credential;
    return file.map([](TokenFile::Removal) {});
}

} // namespace quillora::auth
