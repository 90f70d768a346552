#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace quillora {

/// Milliseconds since the Unix epoch; 0 for a clock that is set earlier than that.
inline std::uint64_t
unix_millis(std::chrono::system_clock::time_point time = std::chrono::system_clock::now()) {
    const auto millis = duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    return static_cast<std::uint64_t>(std::max<std::int64_t>(millis.count(), 0));
}

} // namespace quillora
