/*
 * Checks, repairs, trims, splits and escapes text held as UTF-8 bytes. Validation, repair and
 * white-space trimming all step through read_utf8 and move on by the length it reports, which is
 * at least one, so their loops end. Functions that return a string_view, or a vector of them,
 * point into the caller's text, which must outlive the result; those that return a string build a
 * new one.
 */
#include "support/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

namespace quillora {
namespace {

bool is_white_space(std::optional<char32_t> code_point) {
    // An ill-formed sequence counts as U+0000, which is not in the list below, so trimming stops
    // at broken bytes instead of removing them.
    const char32_t c = code_point.value_or(0);
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

/// The length in bytes of the white-space character that ends the text, or 0.
std::size_t trailing_space_length(std::string_view text) {
    // Three bytes are enough, because the highest character in the list, U+3000, is E3 80 80. The
    // length read must equal the length tried: in "x a" the last two bytes start with a blank, but
    // that blank is one byte long and does not end the text.
    for (std::size_t length = 1; length <= std::min<std::size_t>(3, text.size()); ++length) {
        const auto step = read_utf8(text.substr(text.size() - length));
        if (step.length == length && is_white_space(step.code_point)) return length;
    }
    return 0;
}

std::string shift_letters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        // Only the 26 ASCII letters move. The bytes of longer UTF-8 characters lie outside that
        // range, so they stay whole.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

} // namespace

// The text must hold at least one byte, as front() is read unchecked. An ill-formed result covers
// the bytes that fitted so far and leaves the offending one for the next step: E2 82 41 gives a
// bad step of length 2, then "A".
Utf8Step read_utf8(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    if (lead < 0x80) return {lead, 1};
    // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and leads
    // above F4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return {std::nullopt, 1};

    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // Keeps the payload bits of the lead byte: the mask is 1F for two bytes, 0F for three and 07
    // for four.
    char32_t code_point = lead & (0x7FU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // A byte past the end reads as 0, which is below every lower bound, so a sequence that is
        // cut off comes out as ill-formed.
        const unsigned byte = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0U;
        if (byte < low || byte > high) return {std::nullopt, i};
        code_point = code_point << 6 | (byte & 0x3F);
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return {code_point, length};
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty()) {
        const auto step = read_utf8(text);
        if (!step.code_point) return false;
        text.remove_prefix(step.length);
    }
    return true;
}

std::string to_valid_utf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const auto step = read_utf8(text);
        valid += step.code_point ? text.substr(0, step.length) : kReplacementCharacter;
        text.remove_prefix(step.length);
    }
    return valid;
}

std::string_view trim(std::string_view text) {
    while (!text.empty()) {
        const auto step = read_utf8(text);
        if (!is_white_space(step.code_point)) break;
        text.remove_prefix(step.length);
    }
    while (const auto length = trailing_space_length(text)) {
        text.remove_suffix(length);
    }
    return text;
}

std::string_view trim_start(std::string_view text, char unwanted) {
    // A text of nothing but unwanted characters gives npos, which substr would answer with an
    // exception; the clamp makes it an empty view.
    return text.substr(std::min(text.find_first_not_of(unwanted), text.size()));
}

std::string_view trim_end(std::string_view text, char unwanted) {
    const auto last = text.find_last_not_of(unwanted);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view trim(std::string_view text, char unwanted) {
    return trim_end(trim_start(text, unwanted), unwanted);
}

std::string_view unquote(std::string_view text) {
    // Works from the inside call outwards, so "' a '" in double quotes loses those, then the
    // single quotes, then the blanks. Quotes that have blanks outside them stay, since the blanks
    // go last.
    return trim(trim(trim(text, '"'), '\''));
}

std::string_view before(std::string_view text, char mark) {
    return text.substr(0, text.find(mark));
}

// Every character of `separators` splits by itself: "a,;b" with ",;" gives "a", an empty part and
// "b".
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto end = text.find_first_of(separators);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The search goes on behind each match, so a replacement that holds the part is not replaced
// again. An empty part would match at 0 without shortening the text, and the loop would not end.
std::string replace_all(std::string_view text, std::string_view part,
                        std::string_view replacement) {
    std::string replaced;
    while (true) {
        const auto start = text.find(part);
        replaced += text.substr(0, start);
        if (start == std::string_view::npos) return replaced;
        replaced += replacement;
        text.remove_prefix(start + part.size());
    }
}

std::string to_ascii_lower(std::string_view text) {
    return shift_letters(text, 'A', 'a');
}

std::string to_ascii_upper(std::string_view text) {
    return shift_letters(text, 'a', 'A');
}

std::string debug_text(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            quoted +=
                byte < 0x20 || byte == 0x7F ? fmt::format("\\u{{{:x}}}", byte) : std::string{c};
        }
    }
    return quoted + '"';
}

std::string debug_optional(const std::optional<std::string>& text) {
    return text ? fmt::format("Some({})", debug_text(*text)) : "None";
}

} // namespace quillora
