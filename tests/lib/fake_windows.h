/*
 * Windows that draw nothing and record what is done to them. The window system gives each window
 * away to its creator but keeps a plain pointer in a list, which the window enters when built and
 * leaves when destroyed. Tests find a window there by title, read its recorded state and play the
 * user or the page through its listener and host.
 */
#pragma once

#include "platform/window_system.h"

#include <algorithm>
#include <vector>

namespace quillora::fakes {

struct FakeWindow : platform::Window {
    // The list is held by reference and used again by the destructor, so the window system must
    // outlive its windows.
    FakeWindow(std::vector<FakeWindow*>& all, platform::WindowSettings given)
        : open(all), settings(std::move(given)), visible(settings.visible) {
        open.push_back(this);
    }
    ~FakeWindow() override { std::erase(open, this); }

    Result<> show() override { return set_visible(true); }
    Result<> hide() override { return set_visible(false); }
    void minimize() override { minimized = true; }
    void unminimize() override { minimized = false; }
    void focus() override { focused = true; }
    void start_dragging() override {}

    // Differs from the field of the same name: a minimised window keeps visible true but does not
    // count as visible here. Tests that expect a minimised window therefore read the fields.
    bool is_visible() const override { return visible && !minimized; }
    std::optional<platform::Rect> outer_bounds() const override { return bounds; }
    std::optional<platform::Monitor> current_monitor() const override { return monitor; }
    std::optional<platform::Monitor> primary_monitor() const override { return primary; }

    void set_size(platform::LogicalSize size) override {
        bounds.width = size.width;
        bounds.height = size.height;
    }
    Result<> set_position(std::int32_t x, std::int32_t y) override {
        bounds.x = x;
        bounds.y = y;
        return {};
    }
    void set_always_on_top(bool) override {}
    void set_visible_on_all_desktops(bool) override {}
    void set_shadow(bool) override {}
    void set_theme(platform::Theme) override {}
    Result<> set_frame_colour(platform::FrameAttribute attribute,
                              platform::FrameColour colour) override {
        // Records first and then fails, so a test can see whether the caller goes on to the next
        // attribute. The attribute is kept as an int to compare with plain numbers.
        frame_colours.emplace_back(static_cast<int>(attribute), colour);
        return fail("not on this system");
    }

    // The script is stored and not run, so no page reacts to it.
    Result<> evaluate(std::string script) override {
        scripts.push_back(std::move(script));
        return {};
    }
    void post_message(const std::string& text) override { messages.push_back(text); }

    Result<> set_visible(bool shown) {
        visible = shown;
        // Showing drops the focus as hiding does, so focused is true only if focus() came after
        // the last show.
        focused = false;
        return {};
    }

    std::vector<FakeWindow*>& open;
    platform::WindowSettings settings;
    std::string url;
    platform::WindowListener* listener = nullptr;
    // Null for a window whose page has no bridge. Neither this nor the listener is owned.
    platform::PageHost* host = nullptr;

    bool visible;
    bool minimized = false;
    bool focused = false;
    platform::Rect bounds;
    // By default the window is on a known monitor while no primary one is reported.
    std::optional<platform::Monitor> monitor = platform::Monitor{"DP-1", {0, 0, 1920, 1080}};
    std::optional<platform::Monitor> primary;
    std::vector<std::pair<int, platform::FrameColour>> frame_colours;
    std::vector<std::string> scripts;
    std::vector<std::string> messages;
};

struct FakeWindowSystem : platform::WindowSystem {
    // Success unless a test puts an error into display, which then stands for a missing display.
    Result<> start(const platform::AppIdentity&) override { return display; }
    std::string page_origin() const override { return "app://localhost"; }

    Result<std::unique_ptr<platform::Window>>
    create_window(const platform::WindowSettings& settings, const std::string& url,
                  platform::WindowListener& listener, platform::PageHost* host) override {
        auto window = std::make_unique<FakeWindow>(open, settings);
        window->url = url;
        window->listener = &listener;
        window->host = host;
        return window;
    }

    // Gives the oldest open window with that title, or null. The pointer is good until that window
    // is destroyed.
    FakeWindow* titled(std::string_view title) const {
        const auto found =
            std::ranges::find(open, title, [](auto* window) { return window->settings.title; });
        return found == open.end() ? nullptr : *found;
    }

    Result<> display;
    std::vector<FakeWindow*> open;
};

} // namespace quillora::fakes
