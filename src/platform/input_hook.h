#pragma once

#include "support/result.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <variant>

namespace quillora::platform {

/// In physical pixels of the virtual screen.
struct PointerMove {
    double x = 0;
    double y = 0;
};

/// A button without a name here keeps the number that the system gives it.
enum class MouseButton : std::uint8_t { left = 1, middle = 2, right = 3 };

struct ButtonPress {
    MouseButton button = MouseButton::left;
};

struct WheelTurn {};

/// There is no event for a key, so what the user types cannot leave the platform layer.
using InputEvent = std::variant<PointerMove, ButtonPress, WheelTurn>;

/// Why no press can be observed. The pages explain each to the user in their own words.
enum class HookTrouble : std::uint8_t {
    unavailable,         ///< There is no display to observe, or it refused.
    wayland_session,     ///< Its display server tells no program of another's input.
    no_record_extension, ///< The X server cannot report the input of other programs.
    lost,                ///< The hook was in place, and the display went away.
};

struct HookFailure {
    HookTrouble trouble = HookTrouble::unavailable;
    std::string text;

    bool operator==(const HookFailure&) const = default;
};

/// Observes the pointer in the windows of every program.
class InputHook {
public:
    /// Both are called on the thread that listens.
    struct Callbacks {
        /// From here on no press is missed.
        std::function<void()> on_installed;
        /// Not every move need be reported, but the last one before a press is where it happened.
        std::function<void(const InputEvent&)> on_event;
    };

    virtual ~InputHook() = default;

    /// Blocks until it is stopped, and reports the presses made until then before it lets go.
    /// Fails when the hook cannot be installed or is lost. Several threads may listen at once.
    virtual tl::expected<void, HookFailure> listen(const Callbacks& callbacks,
                                                   const std::stop_token& stop) = 0;
};

} // namespace quillora::platform
