#pragma once

#include "support/json.h"

#include <cstdint>
#include <string_view>

namespace quillora::capture {

inline constexpr std::string_view kRecordingStateChanged = "recording-state-changed";

/// The default is the idle state.
struct RecordingState {
    bool is_recording = false;
    bool is_paused = false;
    std::uint64_t event_count = 0;

    bool operator==(const RecordingState&) const = default;
};

inline void to_json(Json& json, const RecordingState& state) {
    json = {{"is_recording", state.is_recording},
            {"is_paused", state.is_paused},
            {"event_count", state.event_count}};
}

} // namespace quillora::capture
