#pragma once

#include "platform/monitor.h"
#include "support/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora::platform {

/// Pixels before the monitor's scale factor is applied.
struct LogicalSize {
    int width = 0;
    int height = 0;

    bool operator==(const LogicalSize&) const = default;
};

enum class Theme { light, dark };

/// The numbers are those of the Desktop Window Manager's attributes.
enum class FrameAttribute { border_colour = 34, caption_colour = 35, text_colour = 36 };

/// 0x00BBGGRR.
using FrameColour = std::uint32_t;

/// A native window that is filled by one web view. Main thread only. Destroying it closes it,
/// without a further word to its listener or its page host.
class Window {
public:
    virtual ~Window() = default;

    virtual Result<> show() = 0;
    virtual Result<> hide() = 0;
    virtual void minimize() = 0;
    virtual void unminimize() = 0;
    virtual void focus() = 0;
    /// Lets the pointer, whose primary button is down, move the window.
    virtual void start_dragging() = 0;

    /// Whether the window is on the screen, which a minimised one is not.
    virtual bool is_visible() const = 0;
    /// With the frame.
    virtual std::optional<Rect> outer_bounds() const = 0;
    virtual std::optional<Monitor> current_monitor() const = 0;
    virtual std::optional<Monitor> primary_monitor() const = 0;

    virtual void set_size(LogicalSize size) = 0;
    /// In physical pixels.
    virtual Result<> set_position(std::int32_t x, std::int32_t y) = 0;
    virtual void set_always_on_top(bool on_top) = 0;
    virtual void set_visible_on_all_desktops(bool everywhere) = 0;
    virtual void set_shadow(bool shadow) = 0;
    virtual void set_theme(Theme theme) = 0;
    virtual Result<> set_frame_colour(FrameAttribute attribute, FrameColour colour) = 0;

    /// Runs the script once the first page has loaded, without waiting for it.
    virtual Result<> evaluate(std::string script) = 0;
    /// Hands the text to the receiver of `PageHost::start_script`.
    virtual void post_message(const std::string& text) = 0;
};

} // namespace quillora::platform
