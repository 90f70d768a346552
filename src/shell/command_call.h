#pragma once

#include "support/json.h"

#include <functional>
#include <string>

namespace quillora::shell {

struct CommandCall {
    std::string name;
    Json arguments;
    /// The label of the calling window.
    std::string window;
    /// Takes exactly one answer, from any thread.
    std::function<void(const Result<Json>&)> answer;
};

/// True when it takes the call and will answer it, now or later; false leaves the call as it was.
using CommandHandler = std::function<bool(CommandCall&)>;

} // namespace quillora::shell
