#pragma once

#include "platform/input_hook.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>

namespace quillora::fakes {

/// Reports a test's clicks to every installed hook, the newest first, on the test's own thread.
class FakeInputHook : public platform::InputHook {
public:
    tl::expected<void, platform::HookFailure> listen(const Callbacks& callbacks,
                                                     const std::stop_token& stop) override {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [this] { return !installs_held_; })) return {};
        if (failure_) return tl::unexpected(*failure_);
        const auto hook = installed_.insert(installed_.begin(), &callbacks);
        ++installs_;
        lock.unlock();
        callbacks.on_installed();
        lock.lock();
        const int losses = losses_;
        changed_.wait(lock, stop, [&] { return losses_ != losses; });
        changed_.wait(lock, [this] { return !removals_held_; });
        installed_.erase(hook);
        if (losses_ != losses) return tl::unexpected(lost_);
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

    /// How the next hooks fail to be installed; none for success.
    void set_failure(const std::optional<platform::HookFailure>& failure) {
        set(failure_, failure);
    }

    /// The hooks in place fail with this, as when the display goes away.
    void lose_hooks(const platform::HookFailure& failure) {
        const std::scoped_lock lock(mutex_);
        lost_ = failure;
        ++losses_;
        changed_.notify_all();
    }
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
    std::optional<platform::HookFailure> failure_;
    platform::HookFailure lost_;
    int losses_ = 0;
    bool installs_held_ = false;
    bool removals_held_ = false;
};

} // namespace quillora::fakes
