#pragma once

#include "support/thread_group.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillora {

/// Work, by kind, that must not be cut off by the end of the process: a session that the service
/// has already renewed is lost when its tokens never reach the file. Any thread.
class WorkInFlight {
public:
    /// Held for as long as the work runs. Copies share one hold.
    class Ticket {
    public:
        Ticket(WorkInFlight& owner, std::string kind);

    private:
        std::shared_ptr<void> hold_;
    };

    [[nodiscard]] Ticket begin(std::string kind) { return {*this, std::move(kind)}; }

    /// What runs now, one text for each kind, such as "token refresh" or "2 × token file write".
    std::vector<std::string> running() const;

    /// Returns once nothing runs, or at the deadline with what still runs.
    std::vector<std::string> wait_until(std::chrono::steady_clock::time_point deadline);

private:
    void end(const std::string& kind);
    std::vector<std::string> describe() const;

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::map<std::string, int> running_;
};

/// Threads each of which counts as one piece of work of that kind while it runs.
class TrackedThreads final : public ThreadGroup {
public:
    TrackedThreads(WorkInFlight& work, std::string kind) : work_(work), kind_(std::move(kind)) {}

    Result<> spawn(std::function<void()> task) override;

private:
    WorkInFlight& work_;
    const std::string kind_;
};

} // namespace quillora
