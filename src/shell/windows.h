#pragma once

#include "platform/window_system.h"
#include "shell/application_config.h"
#include "shell/bridge.h"
#include "shell/events.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quillora::shell {

struct WindowEvent {
    enum class Kind { close_requested, focus_gained, focus_lost };

    Kind kind;
    /// A handler sets it to keep the window open.
    bool prevent_close = false;
};

/// The application's windows by label. Main thread only.
class Windows {
public:
    using EventHandler = std::function<void(WindowEvent&)>;
    using MicrophoneRule = std::function<bool(std::string_view label)>;

    Windows(const ApplicationConfig& config, platform::WindowSystem& system,
            MainThread& main_thread, Bridge& bridge, Events& events);
    ~Windows();

    Result<platform::Window*> create(const WindowDeclaration& declaration);
    platform::Window* find(std::string_view label) const;
    void close_all();

    /// The handler ends with its window. Nothing happens when there is no such window.
    void on_event(std::string_view label, EventHandler handler);

    /// For the pages of windows that are created from now on: a function expression that is given
    /// the shell's page object.
    void add_page_script(std::string_view script);

    /// Asked at every request of a page. Until it is set, no page gets the microphone.
    void set_microphone_rule(MicrophoneRule rule) { microphone_rule_ = std::move(rule); }

private:
    class Entry;

    void close(const std::string& label);

    const ApplicationConfig& config_;
    platform::WindowSystem& system_;
    MainThread& main_thread_;
    Bridge& bridge_;
    Events& events_;
    std::string page_scripts_;
    MicrophoneRule microphone_rule_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

} // namespace quillora::shell
