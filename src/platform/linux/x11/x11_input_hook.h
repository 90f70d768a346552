#pragma once

#include "platform/environment.h"
#include "platform/input_hook.h"

#include <mutex>

namespace quillora::platform {

/// Observes button presses through the RECORD extension. It asks the server for nothing else, so
/// it never learns of a key and sleeps while the pointer only moves.
class X11InputHook : public InputHook {
public:
    explicit X11InputHook(const Environment& environment) : environment_(environment) {}

    Result<> listen(const Callbacks& callbacks, const std::stop_token& stop) override;

private:
    const Environment& environment_;
    /// Hooks are installed one at a time. The server has only a few hundred connections for the
    /// whole desktop, and a burst of listeners must not take them.
    std::mutex installing_;
};

} // namespace quillora::platform
