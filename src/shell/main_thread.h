#pragma once

#include "platform/main_loop.h"
#include "support/result.h"

#include <functional>
#include <future>
#include <memory>

namespace quillora::shell {

/// Carries work from any thread to the only one that may touch windows and trays.
class MainThread {
public:
    explicit MainThread(platform::MainLoop& loop) : loop_(loop) {}

    /// Runs the task in a later turn of the event loop.
    void post(std::function<void()> task) { loop_.post(std::move(task)); }

    /// Runs the task at once on the main thread, and posts it from any other.
    void run(std::function<void()> task) {
        if (loop_.is_main_thread()) {
            task();
        } else {
            post(std::move(task));
        }
    }

    /// Runs a task that gives a `Result` and waits for it, so the caller must hold no lock that
    /// the main thread takes.
    template <typename Task>
    std::invoke_result_t<Task> call(Task task) {
        using Call = std::packaged_task<std::invoke_result_t<Task>()>;
        auto pending = std::make_shared<Call>(std::move(task));
        auto outcome = pending->get_future();
        run([pending = std::move(pending)] { (*pending)(); });
        try {
            return outcome.get();
        } catch (const std::future_error&) {
            return fail("the event loop has ended");
        }
    }

private:
    platform::MainLoop& loop_;
};

} // namespace quillora::shell
