/*
 * Turns the bytes of a body into valid UTF-8. The charset comes from a byte-order mark or the
 * content type, and iconv converts everything but UTF-8. Each path ends in `to_valid_utf8`, also
 * when iconv does not know the charset.
 */
#include "platform/linux/system/charset.h"

#include "support/handle.h"
#include "support/text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace quillora::platform {
namespace {

constexpr std::string_view kUtf8 = "utf-8";

using TextPair = std::pair<std::string_view, std::string_view>;

constexpr std::array<TextPair, 3> kByteOrderMarks{{
    {"\xEF\xBB\xBF", kUtf8},
    {"\xFF\xFE", "utf-16le"},
    {"\xFE\xFF", "utf-16be"},
}};

/// On the web these labels stand for another charset than the one they name.
constexpr std::array<TextPair, 5> kWebAliases{{
    {"iso-8859-1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"ascii", "windows-1252"},
    {"utf-16", "utf-16le"},
}};

// Returns the first usable label in lower case: `text/html; charset=Latin1` gives windows-1252. An
// empty label, or one with a slash, is passed over and the search goes on.
std::string charset_of(std::string_view content_type) {
    constexpr std::string_view kKey = "charset=";
    const auto lower = to_ascii_lower(content_type);
    for (const auto part : split(lower, ";")) {
        const auto parameter = trim(part);
        if (!parameter.starts_with(kKey)) continue;
        const auto label = unquote(parameter.substr(kKey.size()));
        for (const auto& [alias, charset] : kWebAliases) {
            if (label == alias) return std::string(charset);
        }
        // The converter takes an empty name for the locale's, and a slash for options.
        if (!label.empty() && !contains(label, "/")) return std::string(label);
    }
    return std::string(kUtf8);
}

// Converts in pieces of up to 4096 output bytes. A full buffer (E2BIG) is no error: the next turn
// goes on where `in` stopped.
std::string convert(iconv_t converter, std::string input, std::size_t unit_size) {
    std::string text;
    char* in = input.data();
    std::size_t in_left = input.size();
    for (bool ended = false; !ended;) {
        // A last call without input releases a letter that still waits for its accent.
        ended = in_left == 0;
        std::array<char, 4096> buffer;
        char* out = buffer.data();
        std::size_t out_left = buffer.size();
        const bool undecodable =
            iconv(converter, ended ? nullptr : &in, &in_left, &out, &out_left) == SIZE_MAX &&
            errno != E2BIG;
        text.append(buffer.data(), out);
        if (undecodable) {
            text += kReplacementCharacter;
            // Skipping a whole unit keeps UTF-16 aligned after a bad one. If a single byte is left
            // at the end, only that one is skipped, so `in_left` reaches 0 and the loop ends.
            const auto skipped = std::min(unit_size, in_left);
            in += skipped;
            in_left -= skipped;
        }
    }
    return text;
}

std::string decode(std::string_view bytes, const std::string& charset) {
    if (charset == kUtf8) return to_valid_utf8(bytes);
    iconv_t opened = iconv_open("UTF-8", charset.c_str());
    if (reinterpret_cast<std::intptr_t>(opened) == -1) return to_valid_utf8(bytes);
    const Handle<void, iconv_close> converter(opened);

    const std::size_t unit_size = charset.starts_with("utf-16") ? 2 : 1;
    return to_valid_utf8(convert(converter.get(), std::string(bytes), unit_size));
}

} // namespace

std::string decode_text(std::string_view body, std::string_view content_type) {
    for (const auto& [mark, charset] : kByteOrderMarks) {
        // The mark is cut off, or it would stay in the text as a character.
        if (body.starts_with(mark)) return decode(body.substr(mark.size()), std::string(charset));
    }
    return decode(body, charset_of(content_type));
}

} // namespace quillora::platform
