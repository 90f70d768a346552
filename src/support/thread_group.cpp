#include "support/thread_group.h"

#include <system_error>
#include <utility>

namespace quillora {

Result<> ThreadGroup::spawn(std::function<void()> task) {
    const std::scoped_lock lock(mutex_);
    threads_.remove_if([](const std::future<void>& thread) {
        return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    try {
        // What the task holds is freed when it ends, not when its thread is let go.
        auto body = [task = std::move(task)]() mutable { std::exchange(task, nullptr)(); };
        threads_.push_back(std::async(std::launch::async, std::move(body)));
    } catch (const std::system_error& error) {
        return fail("failed to start a thread: {}", error.what());
    }
    return {};
}

void ThreadGroup::wait() {
    // A thread that is waited for may itself start another.
    while (true) {
        std::unique_lock lock(mutex_);
        const auto running = std::exchange(threads_, {});
        lock.unlock();
        if (running.empty()) return;
        for (const auto& thread : running) {
            thread.wait();
        }
    }
}

} // namespace quillora
