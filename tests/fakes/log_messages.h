#pragma once

#include "support/app_log.h"

#include <string>
#include <vector>

namespace quillora::fakes {

/// The log's lines without the time in front.
inline std::vector<std::string> messages_of(const AppLogStore& log) {
    auto lines = log.lines();
    for (auto& line : lines) {
        line.erase(0, line.find(' ') + 1);
    }
    return lines;
}

} // namespace quillora::fakes
