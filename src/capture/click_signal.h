#pragma once

#include "support/channel.h"

#include <cstdint>
#include <string>

namespace quillora::capture {

/// One button press on its way from an input listener to the click worker.
struct ClickSignal {
    std::string button;
    double x = 0; ///< In physical pixels of the virtual screen.
    double y = 0;
    std::uint64_t event_ms = 0;          ///< Since the Unix epoch.
    std::int64_t mouse_event_number = 0; ///< 0 where the system does not number its events.
    /// Not a press when more than 0: at most so many of the newest clicks, pressed since
    /// `event_ms`, were on the program's own tray and are taken back. It comes this way to reach
    /// the worker after them.
    std::size_t withdraws = 0;
};

using ClickChannel = Channel<ClickSignal>;

} // namespace quillora::capture
