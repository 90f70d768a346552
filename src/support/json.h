#pragma once

#include "support/result.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

/// Objects keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

/// Reads JSON from outside. It refuses a repeated key and deep nesting, and its error texts never
/// quote the input, which may hold a token.
Result<Json> parse_json(std::string_view text);

/// As `parse_json`, but an escaped half of a surrogate pair reads as U+FFFD. A script's
/// `JSON.stringify` writes a lone half, which a service's text may hold, as such an escape; for the
/// pages' messages one character must not cost the whole message.
Result<Json> parse_json_replacing_half_pairs(std::string_view text);

/// Compact JSON. Bytes that are not UTF-8 become U+FFFD.
std::string to_json_text(const Json& value);

/// "invalid type: …", naming the type that was found but never the value.
Failure type_mismatch(const Json& found, std::string_view expected);

/// Null when the value is no object or has no such key.
const Json* find_member(const Json& object, std::string_view key);

template <typename T>
Json or_null(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

} // namespace quillora
