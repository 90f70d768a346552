#pragma once

#include "support/channel.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillora::capture {

/// The press that reached the program's own tray, to be taken back: the newest press, when it is
/// of one of these buttons, was pressed since then and, with a place, lies near it. A press that
/// does not fit was another's, and the one meant has not come yet.
struct ClickWithdrawal {
    std::chrono::steady_clock::time_point since;
    std::vector<std::string> buttons;
    std::optional<std::pair<double, double>> near;
};

/// One button press on its way from an input listener to the click worker.
struct ClickSignal {
    std::string button;
    double x = 0; ///< In physical pixels of the virtual screen.
    double y = 0;
    std::uint64_t event_ms = 0;          ///< Since the Unix epoch.
    std::int64_t mouse_event_number = 0; ///< 0 where the system does not number its events.
    /// By a clock that no one sets, to compare with what the tray tells.
    std::chrono::steady_clock::time_point pressed_at;
    /// Not a press but a withdrawal, which comes this way to reach the worker after the clicks.
    std::optional<ClickWithdrawal> withdrawal;
};

using ClickChannel = Channel<ClickSignal>;

} // namespace quillora::capture
