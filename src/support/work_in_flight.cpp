/*
 * Counts running work by kind under one mutex and wakes those who wait once nothing is left. A
 * ticket adds one when it is made, and the end of its last copy takes it off again.
 */
#include "support/work_in_flight.h"

#include <fmt/format.h>

namespace quillora {

WorkInFlight::Ticket::Ticket(WorkInFlight& owner, std::string kind) {
    {
        const std::scoped_lock lock(owner.mutex_);
        ++owner.running_[kind];
    }
    // A shared_ptr runs its deleter even for a null pointer, once, when the last copy goes. The
    // deleter refers to the owner, which must outlive every ticket.
    hold_ = std::shared_ptr<void>(nullptr,
                                  [&owner, kind = std::move(kind)](void*) { owner.end(kind); });
}

void WorkInFlight::end(const std::string& kind) {
    const std::scoped_lock lock(mutex_);
    // Erasing at zero keeps an empty map equal to "nothing runs", which the wait relies on.
    if (const auto entry = running_.find(kind); entry != running_.end() && --entry->second == 0) {
        running_.erase(entry);
    }
    if (running_.empty()) idle_.notify_all();
}

std::vector<std::string> WorkInFlight::running() const {
    const std::scoped_lock lock(mutex_);
    return describe();
}

std::vector<std::string> WorkInFlight::wait_until(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    idle_.wait_until(lock, deadline, [this] { return running_.empty(); });
    return describe();
}

// Takes no lock itself: callers already hold mutex_, which cannot be locked twice.
std::vector<std::string> WorkInFlight::describe() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : running_) {
        kinds.push_back(count == 1 ? kind : fmt::format("{} × {}", count, kind));
    }
    return kinds;
}

// If no thread starts, the closure is destroyed with its ticket, and the count falls back.
Result<> TrackedThreads::spawn(std::function<void()> task) {
    // Counted from before the thread starts, so that no moment is left in which it runs unseen.
    return ThreadGroup::spawn([task = std::move(task), ticket = work_.begin(kind_)] { task(); });
}

} // namespace quillora
