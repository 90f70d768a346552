#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillora {

/// The argument without its quotes and white space, when it then starts with "quillora://".
std::optional<std::string_view> is_deep_link_argument(std::string_view argument);

/// The arguments for a log line, without the sign-in code that one of them may carry.
std::string describe_arguments(std::span<const std::string> arguments);

} // namespace quillora
