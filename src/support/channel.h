#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace quillora {

/// An unbounded first-in-first-out queue between threads.
template <typename T>
class Channel {
public:
    /// Never waits for the receiver. False once the channel is closed.
    bool send(T value) {
        const std::scoped_lock lock(mutex_);
        if (closed_) return false;
        values_.push_back(std::move(value));
        changed_.notify_one();
        return true;
    }

    /// Waits for a value. None once the channel is closed and empty.
    std::optional<T> receive() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || !values_.empty(); });
        if (values_.empty()) return std::nullopt;
        std::optional<T> value = std::move(values_.front());
        values_.pop_front();
        return value;
    }

    void close() {
        const std::scoped_lock lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<T> values_;
    bool closed_ = false;
};

} // namespace quillora
