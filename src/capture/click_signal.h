#pragma once

#include "support/channel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quillora::capture {

/// Clicks that reached the program's own tray, to be taken back: the newest ones, at most so
/// many, pressed since then. With a place, only a click that lies near it.
struct ClickWithdrawal {
    std::uint64_t since_ms = 0;
    std::size_t at_most = 1;
    std::optional<std::pair<double, double>> near;
};

/// One button press on its way from an input listener to the click worker.
struct ClickSignal {
    std::string button;
    double x = 0; ///< In physical pixels of the virtual screen.
    double y = 0;
    std::uint64_t event_ms = 0;          ///< Since the Unix epoch.
    std::int64_t mouse_event_number = 0; ///< 0 where the system does not number its events.
    /// Not a press but a withdrawal, which comes this way to reach the worker after the clicks.
    std::optional<ClickWithdrawal> withdrawal;
};

using ClickChannel = Channel<ClickSignal>;

} // namespace quillora::capture
