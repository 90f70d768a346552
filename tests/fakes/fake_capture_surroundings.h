/*
 * Stands in for what a capture uses of the application: an emitter that files payloads by event
 * name, and a table of window rectangles that the test fills. Each class guards its map with its
 * own mutex, so a test may use it while another thread does.
 */
#pragma once

#include "capture/app_windows.h"
#include "capture/event_emitter.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillora::fakes {

class FakeEventEmitter : public capture::EventEmitter {
public:
    Result<> emit(std::string_view event, Json payload) override {
        const std::scoped_lock lock(mutex_);
        emitted_[std::string(event)].push_back(std::move(payload));
        return {};
    }

    // Accepted and dropped, so `payloads` and `count` tell nothing of events aimed at one window.
    Result<> emit_to(std::string_view, std::string_view, Json) override { return {}; }

    /// The payloads that went to every window.
    std::vector<Json> payloads(const std::string& event) {
        const std::scoped_lock lock(mutex_);
        // Adds an empty list for an event never emitted, which keeps the method from being const.
        return emitted_[event];
    }

    std::size_t count(const std::string& event) {
        const std::scoped_lock lock(mutex_);
        return emitted_[event].size();
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::vector<Json>> emitted_;
};

class FakeAppWindows : public capture::AppWindows {
public:
    std::optional<platform::Rect> visible_outer_rect(std::string_view label) override {
        const std::scoped_lock lock(mutex_);
        // A label never passed to `show` gets an empty optional.
        return visible_[std::string(label)];
    }

    bool main_concealed() override { return concealed; }

    void show(const std::string& label, const platform::Rect& rect) {
        const std::scoped_lock lock(mutex_);
        visible_[label] = rect;
    }

    std::atomic<bool> concealed = false;

private:
    std::mutex mutex_;
    std::map<std::string, std::optional<platform::Rect>> visible_;
};

} // namespace quillora::fakes
