#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

inline constexpr std::string_view kReplacementCharacter = "\uFFFD";

/// One step through UTF-8 text. An ill-formed sequence has no code point.
struct Utf8Step {
    std::optional<char32_t> code_point;
    std::size_t length;
};

/// Reads the start of a text that is not empty.
Utf8Step read_utf8(std::string_view text);

bool is_valid_utf8(std::string_view text);

/// Each ill-formed sequence becomes U+FFFD.
std::string to_valid_utf8(std::string_view text);

/// Removes Unicode white space from both ends.
std::string_view trim(std::string_view text);

/// These remove every `unwanted` character from the end or ends that they name.
std::string_view trim_start(std::string_view text, char unwanted);
std::string_view trim_end(std::string_view text, char unwanted);
std::string_view trim(std::string_view text, char unwanted);

/// Undoes what a command line may wrap an argument in: double quotes, then single quotes, then
/// white space.
std::string_view unquote(std::string_view text);

/// The whole text when it does not hold the mark.
std::string_view before(std::string_view text, char mark);

/// Empty parts count, so there is always one part more than there are separators.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

bool contains(std::string_view text, std::string_view part);

/// The part must not be empty.
std::string replace_all(std::string_view text, std::string_view part, std::string_view replacement);

std::string to_ascii_lower(std::string_view text);
std::string to_ascii_upper(std::string_view text);

/// For log lines: in double quotes, with quotes, backslashes and control characters escaped.
std::string debug_text(std::string_view text);

/// For log lines: `Some("text")` or `None`.
std::string debug_optional(const std::optional<std::string>& text);

} // namespace quillora
