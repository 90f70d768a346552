/*
 * Replaces the system's event loop with one that moves when a test calls `turn`. Work handed over
 * through `post` is queued under a mutex, and `turn` runs it on the caller's thread. `quit` merely
 * sets a flag, so the script itself decides when `run` returns.
 */
#pragma once

#include "platform/main_loop.h"

#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

namespace quillora::fakes {

/// Its `run` plays a script, which turns the loop by hand. Tasks are dropped once it has returned.
class FakeMainLoop : public platform::MainLoop {
public:
    void run() override {
        script();
        const std::scoped_lock lock(mutex_);
        // Set under the same lock as the clearing, so that a late `post` can't leave a task
        // behind.
        ended_ = true;
        tasks_.clear();
    }

    void quit() override { quit_called = true; }

    void post(std::function<void()> task) override {
        const std::scoped_lock lock(mutex_);
        if (!ended_) tasks_.push_back(std::move(task));
    }

    bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

    void on_end_request(std::function<void(std::string_view how)> handler) override {
        end_request = std::move(handler);
    }

    void turn() {
        std::unique_lock lock(mutex_);
        // Taken out and run without the lock, since a task may call `post`. What it posts waits
        // for the next `turn`.
        const auto tasks = std::exchange(tasks_, {});
        lock.unlock();
        for (const auto& task : tasks) {
            task();
        }
    }

    bool has_tasks() {
        const std::scoped_lock lock(mutex_);
        return !tasks_.empty();
    }

    std::function<void()> script = [] {};
    bool quit_called = false;
    /// What the system's request to end calls.
    std::function<void(std::string_view how)> end_request;

private:
    // The thread that constructs the loop counts as the main one.
    const std::thread::id main_thread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool ended_ = false;
};

} // namespace quillora::fakes
