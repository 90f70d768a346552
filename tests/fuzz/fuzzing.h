#pragma once

#include "support/bytes.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quillora::fuzz {

/// Ends the run, so that the fuzzer keeps the input that broke the rule.
inline void require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

/// For an input that stands for several values, one on each line.
inline std::string_view take_line(std::string_view& input) {
    const auto line = before(input, '\n');
    input.remove_prefix(std::min(line.size() + 1, input.size()));
    return line;
}

} // namespace quillora::fuzz
