#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace quillora::auth {

/// Whether this program has sent the user to sign in in the browser and is waiting for the link.
/// Only then may a link replace the account that is signed in. Any thread may call it.
class SignInWait {
public:
    using Clock = std::chrono::steady_clock;

    /// As long as the sign-in screen waits for the browser.
    static constexpr auto kPatience = std::chrono::milliseconds(120'000);

    explicit SignInWait(std::function<Clock::time_point()> now = Clock::now)
        : now_(std::move(now)) {}

    void begin() {
        const std::scoped_lock lock(mutex_);
        began_ = now_();
    }

    void end() {
        const std::scoped_lock lock(mutex_);
        began_.reset();
    }

    bool is_waiting() const {
        const std::scoped_lock lock(mutex_);
        return began_ && now_() - *began_ <= kPatience;
    }

private:
    std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;
    std::optional<Clock::time_point> began_;
};

} // namespace quillora::auth
