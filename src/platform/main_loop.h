#pragma once

#include <functional>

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
};

} // namespace quillora::platform
