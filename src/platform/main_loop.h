#pragma once

#include <functional>
#include <string_view>

namespace quillora::platform {

/// The event loop that drives windows, web views and trays.
class MainLoop {
public:
    virtual ~MainLoop() = default;

    /// Returns after `quit`.
    virtual void run() = 0;
    virtual void quit() = 0;

    /// From any thread. Tasks run on the main thread in the order they were posted.
    virtual void post(std::function<void()> task) = 0;
    virtual bool is_main_thread() const = 0;

    /// The system asks the program to end (a logout, `kill`, Ctrl+C), and says how. The handler
    /// runs on the main thread, and the request does nothing else. Set once, before `run`.
    virtual void on_end_request(std::function<void(std::string_view how)> handler) = 0;
};

} // namespace quillora::platform
