/*
 * Splits absolute URLs with uriparser and decodes percent and form encoding. parse_url first
 * encodes what the parser would refuse, then copies each part out while the parsed text still
 * exists. query_value splits the raw query before it decodes, so an encoded "&" or "=" stays
 * inside its name or value.
 */
#include "support/url.h"

#include "support/handle.h"
#include "support/text.h"

#include <fmt/core.h>
#include <uriparser/Uri.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace quillora {
namespace {

/// The byte of the "%XX" that starts the text.
std::optional<char> read_escape(std::string_view text) {
    if (text.size() < 3 || text.front() != '%') return std::nullopt;
    std::uint8_t byte = 0;
    const char* end = text.data() + 3;
    // from_chars stops at the first character that is no hexadecimal digit, so "%4g" ends one
    // short and is refused.
    if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) return std::nullopt;
    return static_cast<char>(byte);
}

std::string encode_stray_characters(std::string_view text) {
    std::string encoded;
    bool in_query = false;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char c = text.front();
        const auto byte = static_cast<std::uint8_t>(c);
        in_query = in_query || c == '?';
        // Works on bytes, so "é" becomes %C3%A9, and the lone sign in "100%" becomes %25 while a
        // complete escape stays. Square brackets are encoded only after the first "?", because
        // before it they may enclose an IPv6 host.
        const bool stray = byte <= ' ' || byte >= 0x7F || contains("\"<>\\^`{|}", {&c, 1}) ||
                           (c == '%' && !read_escape(text)) || (in_query && (c == '[' || c == ']'));
        encoded += stray ? fmt::format("%{:02X}", byte) : std::string{c};
    }
    return encoded;
}

std::optional<std::string> text_in(const UriTextRangeA& range) {
    // A null start means that the part is absent; a part that is present but empty gives an empty
    // string.
    if (!range.first) return std::nullopt;
    return std::string(range.first, range.afterLast);
}

std::string path_of(const UriUriA& uri) {
    std::string path = uri.absolutePath || (uri.hostText.first && uri.pathHead) ? "/" : "";
    for (const auto* segment = uri.pathHead; segment; segment = segment->next) {
        path += text_in(segment->text).value_or("");
        if (segment->next) path += '/';
    }
    return path;
}

std::string form_decode(std::string_view text) {
    std::string spaced(text);
    // Must come before percent-decoding, or the plus sign that "%2B" stands for would turn into a
    // blank as well.
    std::ranges::replace(spaced, '+', ' ');
    return percent_decode(spaced);
}

} // namespace

std::optional<Url> parse_url(std::string_view text) {
    const auto encoded = encode_stray_characters(text);
    UriUriA uri{};
    if (uriParseSingleUriA(&uri, encoded.c_str(), nullptr) != URI_SUCCESS) return std::nullopt;
    const Handle<UriUriA, uriFreeUriMembersA> members(&uri);

    const auto scheme = text_in(uri.scheme);
    // A relative reference parses without error but has no scheme.
    if (!scheme) return std::nullopt;
    return Url{
        .scheme = to_ascii_lower(*scheme),
        .host = text_in(uri.hostText),
        .port = text_in(uri.portText),
        .path = path_of(uri),
        .query = text_in(uri.query),
    };
}

bool has_web_scheme(std::string_view text) {
    const auto lower = to_ascii_lower(text);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string percent_decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const auto escaped = read_escape(text);
        decoded += escaped.value_or(text.front());
        text.remove_prefix(escaped ? 3 : 1);
    }
    // The repair waits for all the bytes, since one character may span several escapes, as in
    // "%C3%A9". Decoding is a single pass: "%2541" gives "%41".
    return to_valid_utf8(decoded);
}

std::optional<std::string> query_value(std::string_view query, std::string_view key) {
    for (const auto pair : split(query, "&")) {
        const auto name = before(pair, '=');
        if (form_decode(name) != key) continue;
        // Skips the name and its "=". The clamp covers a pair without "=", whose value is then
        // empty; "a=b=c" gives "b=c".
        return form_decode(pair.substr(std::min(name.size() + 1, pair.size())));
    }
    return std::nullopt;
}

} // namespace quillora
