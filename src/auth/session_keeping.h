#pragma once

#include "support/result.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace quillora::auth {

/// Whether the session in use will still be there at the next start, and if not, why. The user
/// must hear of a sign-in that a read-only or full disk keeps from being saved. Any thread may
/// call it.
class SessionKeeping {
public:
    using Listener = std::function<void(const std::optional<std::string>& reason)>;

    /// Before the first save. Called on the saving thread each time the reason changes.
    void listen(Listener listener) { listener_ = std::move(listener); }

    /// The outcome of the latest save to write the storage, or to try.
    void note(const Result<>& written) {
        const std::scoped_lock lock(mutex_);
        auto reason = written ? std::nullopt : std::optional(written.error());
        if (reason == reason_) return;
        reason_ = std::move(reason);
        // Under the lock, so that the listener hears the changes in their order.
        if (listener_) listener_(reason_);
    }

    /// None while the session is saved.
    std::optional<std::string> unsaved_reason() const {
        const std::scoped_lock lock(mutex_);
        return reason_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> reason_;
    Listener listener_;
};

} // namespace quillora::auth
