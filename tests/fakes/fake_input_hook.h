#pragma once

#include "platform/input_hook.h"

#include <condition_variable>
#include <list>
#include <mutex>

namespace quillora::fakes {

/// Reports a test's clicks to every installed hook, the newest first, on the test's own thread.
class FakeInputHook : public platform::InputHook {
public:
    Result<> listen(const Callbacks& callbacks, const std::stop_token& stop) override {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [this] { return !installs_held_; })) return {};
        if (!outcome_) return outcome_;
        const auto hook = installed_.insert(installed_.begin(), &callbacks);
        ++installs_;
        lock.unlock();
        callbacks.on_installed();
        lock.lock();
        changed_.wait(lock, stop, [] { return false; });
        changed_.wait(lock, [this] { return !removals_held_; });
        installed_.erase(hook);
        return {};
    }

    void report(std::initializer_list<platform::InputEvent> events) {
        const std::scoped_lock lock(mutex_);
        for (const auto* hook : installed_) {
            for (const auto& event : events) {
                hook->on_event(event);
            }
        }
    }

    void click(double x, double y, platform::MouseButton button = platform::MouseButton::left) {
        report({platform::PointerMove{x, y}, platform::ButtonPress{button}});
    }

    void set_outcome(const Result<>& outcome) { set(outcome_, outcome); }
    void hold_installs(bool held) { set(installs_held_, held); }
    void hold_removals(bool held) { set(removals_held_, held); }

    /// True when so many hooks have been installed in all, and so many are still in place.
    bool has(int installs, std::size_t in_place) {
        const std::scoped_lock lock(mutex_);
        return installs_ == installs && installed_.size() == in_place;
    }

private:
    template <typename T>
    void set(T& member, const T& value) {
        const std::scoped_lock lock(mutex_);
        member = value;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::list<const Callbacks*> installed_;
    int installs_ = 0;
    Result<> outcome_;
    bool installs_held_ = false;
    bool removals_held_ = false;
};

} // namespace quillora::fakes
