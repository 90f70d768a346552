#pragma once

#include "support/result.h"

#include <string>

namespace quillora::fakes {

/// Safe to compare whatever the outcome was, and readable in a failed test's report.
template <typename T>
std::string error_of(const Result<T>& result) {
    return result ? "(no error)" : result.error();
}

} // namespace quillora::fakes
