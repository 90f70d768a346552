#pragma once

#include "support/json.h"
#include "support/result.h"

#include <string_view>

namespace quillora::capture {

/// Sends events to the pages. Called from any thread.
class EventEmitter {
public:
    virtual ~EventEmitter() = default;

    /// To every window. The payload can hold megabytes: move it on.
    virtual Result<> emit(std::string_view event, Json payload) = 0;
    virtual Result<> emit_to(std::string_view label, std::string_view event, Json payload) = 0;
};

} // namespace quillora::capture
