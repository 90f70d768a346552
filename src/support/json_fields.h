#pragma once

#include "support/json.h"
#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>

// Typed members of a JSON object from outside. The error texts name keys and types, never values.

namespace quillora {

Result<const Json*> required_field(const Json& object, std::string_view key);
Result<std::string> required_text(const Json& object, std::string_view key);

/// Absent and null both mean none; another type is an error.
Result<std::optional<std::string>> optional_text(const Json& object, std::string_view key);

/// None for anything but an object with a text under that key.
std::optional<std::string> find_text(const Json& object, std::string_view key);

} // namespace quillora
