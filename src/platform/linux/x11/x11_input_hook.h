#pragma once

#include "platform/environment.h"
#include "platform/input_hook.h"

#include <cstdint>
#include <mutex>

struct xcb_button_press_event_t;

namespace quillora::platform {

/// Observes button presses through the RECORD extension. It asks the server for nothing else, so
/// it never learns of a key and sleeps while the pointer only moves.
class X11InputHook : public InputHook {
public:
    explicit X11InputHook(const Environment& environment) : environment_(environment) {}

    tl::expected<void, HookFailure> listen(const Callbacks& callbacks,
                                           const std::stop_token& stop) override;

private:
    void report_once(const xcb_button_press_event_t& press, const Callbacks& listener);

    const Environment& environment_;
    /// Hooks are installed one at a time. The server has only a few hundred connections for the
    /// whole desktop, and a burst of listeners must not take them.
    std::mutex installing_;

    std::mutex reporting_;
    const Callbacks* last_told_ = nullptr;
    std::uint32_t last_press_time_ = 0; ///< By the server's clock, in milliseconds.
};

} // namespace quillora::platform
