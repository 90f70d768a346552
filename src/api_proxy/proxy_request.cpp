/*
 * Checks a page's raw request and turns it into one that can be appended to the API base. Each
 * member has its own check, and the body comes last, so a refused path or query costs no decoding.
 * build_proxy_url then only joins the pieces: it relies on the path's leading slash and on a query
 * without its question mark, both of which the checks establish.
 */
#include "api_proxy/proxy_request.h"

#include "auth/api_base.h"
#include "support/base64.h"
#include "support/text.h"
#include "support/url.h"

#include <algorithm>
#include <array>

namespace quillora::api_proxy {
namespace {

using OptionalText = std::optional<std::string>;

constexpr std::array<std::string_view, 6> kMethods{"GET", "POST", "PUT", "DELETE", "HEAD", "PATCH"};
constexpr int kDecodingPasses = 3;
constexpr std::size_t kMaxContentTypeBytes = 200;
constexpr std::size_t kMaxBodyBytes = 32 * 1024 * 1024;
// Base64 spends 4 characters on every 3 bytes. A full body of 33,554,432 bytes needs 44,739,244
// characters, and this limit is 44,739,248, one group more.
constexpr std::size_t kMaxEncodedBodyBytes = 4 * (kMaxBodyBytes / 3 + 2);

constexpr auto kNotRelative = "API path must be relative";
constexpr auto kBodyTooLarge = "Request body exceeds 32 MB";

// Absent and blank text both become an empty view. The view points into the argument, which must
// outlive it.
std::string_view trimmed(const OptionalText& text) {
    return text ? trim(*text) : std::string_view();
}

// Steps by code point and not by byte: the second byte of "À" is 0x80 and would otherwise pass for
// a control character. Malformed bytes count as U+FFFD, which is not refused.
bool has_control(std::string_view text) {
    while (!text.empty()) {
        const auto step = read_utf8(text);
        const char32_t c = step.code_point.value_or(U'\uFFFD');
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
        text.remove_prefix(step.length);
    }
    return false;
}

bool has_space_or_control(std::string_view text) {
    return contains(text, " ") || has_control(text);
}

bool contains_scheme_separator(std::string_view text) {
    return contains(text, "://");
}

bool contains_any(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// Compares whole segments, so "a/../b" is found while "a..b" is not.
bool has_segment(std::string_view path, std::string_view separators, std::string_view segment) {
    const auto segments = split(path, separators);
    return std::ranges::find(segments, segment) != segments.end();
}

/// Each server between here and the service may decode the path once more.
bool has_path_traversal(std::string path) {
    // Each pass looks first and decodes afterwards. "/%252e%252e/x" shows nothing in the first
    // pass, decodes to "/%2e%2e/x" and is caught in the second. A path that decoding leaves
    // unchanged has nothing more to reveal and ends the loop early.
    for (int pass = 0; pass < kDecodingPasses; ++pass) {
        const auto lower = to_ascii_lower(path);
        if (has_segment(lower, "/\\", "..") || has_segment(lower, "/\\", "%2e%2e")) return true;
        auto decoded = percent_decode(path);
        if (decoded == path) return false;
        path = std::move(decoded);
    }
    return has_segment(path, "/", "..");
}

Result<std::string> parse_proxy_method(std::string_view text) {
    auto method = to_ascii_upper(trim(text));
    if (std::ranges::find(kMethods, method) == kMethods.end()) return fail("Unsupported method");
    return method;
}

Result<std::string> normalize_proxy_path(std::string_view text) {
    const auto given = trim(text);
    // A question mark or number sign would end the path early once it stands in a URL, so a query
    // must come in its own member.
    if (given.empty() || given.starts_with("//") || contains_any(given, "\\?#") ||
        contains_scheme_separator(given) || has_space_or_control(given)) {
        return fail(kNotRelative);
    }
    // The slash keeps the path apart from the base: without it "/api" and "notes" would join to
    // "/apinotes".
    auto path = fmt::format("{}{}", given.starts_with('/') ? "" : "/", given);
    if (has_path_traversal(path)) return fail(kNotRelative);
    return path;
}

Result<std::string> normalize_proxy_query(const OptionalText& text) {
    // "?a=1" and "a=1" give the same result. The scheme separator is refused inside a value too,
    // so a URL passed as a parameter has to be percent-encoded.
    const auto query = trim_start(trimmed(text), '?');
    if (contains_any(query, "\\#") || contains_scheme_separator(query) || has_control(query)) {
        return fail(kNotRelative);
    }
    return std::string(query);
}

Result<OptionalText> normalize_content_type(const OptionalText& text) {
    const auto type = trimmed(text);
    if (type.empty()) return std::nullopt;
    if (type.size() > kMaxContentTypeBytes || has_control(type)) {
        return fail("Invalid content type");
    }
    return std::string(type);
}

Result<Bytes> decode_proxy_body(const OptionalText& text) {
    const auto encoded = trimmed(text);
    // Tested before decoding, so that an oversized text costs no second buffer. The exact test
    // must still follow, because text of the longest accepted length can hold 33,554,436 bytes, 4
    // too many.
    if (encoded.size() > kMaxEncodedBodyBytes) return fail(kBodyTooLarge);
    auto body = decode_base64(encoded);
    if (!body) return fail("Invalid body encoding");
    if (body->size() > kMaxBodyBytes) return fail(kBodyTooLarge);
    return std::move(*body);
}

} // namespace

Result<ValidatedRequest> validate(const ProxyRequest& request) {
    const auto method = parse_proxy_method(request.method);
    if (!method) return fail(method.error());
    const auto path = normalize_proxy_path(request.path);
    if (!path) return fail(path.error());
    const auto query = normalize_proxy_query(request.query);
    if (!query) return fail(query.error());
    const auto content_type = normalize_content_type(request.content_type);
    if (!content_type) return fail(content_type.error());
    auto body = decode_proxy_body(request.body_base64);
    if (!body) return fail(body.error());
    return ValidatedRequest{*method, *path, *query, *content_type, std::move(*body)};
}

std::string build_proxy_url(std::string_view base, std::string_view path, std::string_view query) {
    return fmt::format("{}{}{}{}", auth::clean_base(base), path, query.empty() ? "" : "?", query);
}

} // namespace quillora::api_proxy
