#pragma once

#include "platform/data_protection.h"
#include "support/result.h"

#include <string>

namespace quillora::fakes {

/// Safe to compare whatever the outcome was, and readable in a failed test's report.
template <typename T>
std::string error_of(const Result<T>& result) {
    return result ? "(no error)" : result.error();
}

/// The reason, marked where the data itself is at fault.
template <typename T>
std::string error_of(const tl::expected<T, platform::Unopened>& result) {
    if (result) return "(no error)";
    return result.error().damaged ? "damaged: " + result.error().reason : result.error().reason;
}

} // namespace quillora::fakes
