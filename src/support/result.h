#pragma once

#include <fmt/core.h>
#include <tl/expected.hpp>

#include <string>
#include <utility>

namespace quillora {

/// A value, or the text that says why there is none.
template <typename T = void>
using Result = tl::expected<T, std::string>;

using Failure = tl::unexpected<std::string>;

inline Failure fail(std::string text) {
    return Failure(std::move(text));
}

template <typename First, typename... Rest>
Failure fail(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    return Failure(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
}

} // namespace quillora
