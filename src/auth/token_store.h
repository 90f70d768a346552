#pragma once

#include "auth/session_keeping.h"
#include "auth/stored_tokens.h"
#include "auth/token_file.h"
#include "platform/credential_store.h"
#include "support/app_log.h"
#include "support/thread_group.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace quillora::auth {

/// The signed-in user's session: a cache in front of the credential entry and the token file.
/// Any thread may call it.
class TokenStore {
public:
    /// `writers` run the saves that are not waited for.
    TokenStore(TokenFile file, platform::CredentialStore& credentials, AppLogStore& log,
               ThreadGroup& writers)
        : file_(file), credentials_(credentials), log_(log), writers_(writers) {}

    /// A token file that cannot be written is only logged, and answered: the session lasts
    /// until the end of the process, and the next save tries again.
    Result<> save_tokens(const StoredTokens& tokens);
    /// The access token of what it answers is never empty. Loads that overlap share one visit
    /// to the storage, which may wait seconds for a keyring. After a clear, nothing is read from
    /// the storage until the next save.
    Result<StoredTokens> load_tokens();
    Result<> clear_tokens();

    /// What `load_tokens` would answer without touching the storage, or none.
    std::optional<StoredTokens> cached_session() const;

    /// True while a user is signed in as far as the storage can tell. A stored session that
    /// cannot be read now, behind a locked or silent keyring, counts: it is still the user's, and
    /// must not be replaced unseen. One that is damaged, or that is no session, does not.
    bool holds_session();

    /// For work that began with `expected` and took a while. They do nothing, and answer false,
    /// when the user has signed out or in since. The save writes the file after it returns,
    /// because writing may wait minutes for the user to unlock the keyring.
    bool save_tokens_if_current(const StoredTokens& expected, const StoredTokens& tokens);
    bool clear_tokens_if_current(const StoredTokens& expected);

    /// True only for the first caller after the start, a save or a clear.
    bool mark_load_failure_logged() { return !load_failure_logged_.exchange(true); }

    SessionKeeping& keeping() { return keeping_; }
    const SessionKeeping& keeping() const { return keeping_; }

private:
    /// Why the storage gave no session.
    struct Unloaded {
        std::string reason;
        /// It may still hold one that cannot be read now, as behind a locked or silent keyring.
        /// A stored session that is damaged, or that is not one, is none.
        bool may_hold_session = false;
    };
    using Loaded = tl::expected<StoredTokens, Unloaded>;

    /// One record or none, behind a lock that is never held across slow work.
    class TokenCache {
    public:
        std::optional<StoredTokens> get() const;
        void set(std::optional<StoredTokens> tokens);
        bool set_if(const std::optional<StoredTokens>& expected,
                    std::optional<StoredTokens> tokens);

    private:
        mutable std::mutex mutex_;
        std::optional<StoredTokens> tokens_;
    };

    Loaded load();
    Loaded read_storage();
    Result<> write_storage(const StoredTokens& tokens);
    Result<> clear_storage();

    TokenFile file_;
    platform::CredentialStore& credentials_;
    AppLogStore& log_;
    ThreadGroup& writers_;

    TokenCache cache_;
    /// Keeps two saves out of the one temporary file, and a load from bringing back what a clear
    /// is about to delete. Taken before the cache's lock.
    std::mutex storage_mutex_;
    /// The outcome of the last visit to the storage, for the loads that waited for it.
    std::atomic<std::uint64_t> reads_ = 0;
    Loaded last_read_ = tl::unexpected(Unloaded{platform::kNoMatchingEntry});
    std::atomic<bool> load_failure_logged_ = false;
    /// From a clear to the next save. The user has signed out, and that holds for this run even
    /// where the storage could not be emptied: what stays there is read again at the next start.
    std::atomic<bool> signed_out_ = false;
    /// Counts the visits of clears to the storage, each of which may forget the file's key.
    std::atomic<std::uint64_t> clears_ = 0;
    SessionKeeping keeping_;
};

} // namespace quillora::auth
