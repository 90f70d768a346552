/*
 * Recognises a sign-in callback link and takes the code out of its query. Scheme and shape are
 * tested before the query is read, and text that does not parse as a URL is dropped without a log
 * line.
 */
#include "auth/callback_url.h"

#include "support/identity.h"
#include "support/text.h"
#include "support/url.h"

namespace quillora::auth {
namespace {

// Depending on the slashes after the scheme, "auth" is parsed as the host or as the first part of
// the path; both are accepted.
bool has_callback_shape(const Url& url) {
    const auto host = url.host.value_or("");
    const auto path = trim(url.path, '/');
    if (host.empty()) return path == "auth/callback";
    return host == "auth" && (path.empty() || path == "callback");
}

} // namespace

std::optional<std::string> parse_auth_callback_url(std::string_view text, AppLogStore& log) {
    const auto link = unquote(text);
    const auto url = parse_url(link);
    if (!url) return std::nullopt;
    if (url->scheme != kUrlScheme) {
        log.app_log("[auth] ignored url scheme: {}", before(link, '?'));
        return std::nullopt;
    }
    if (!has_callback_shape(*url)) {
        log.app_log("[auth] ignored url shape host={} path={}", debug_optional(url->host),
                    url->path);
        return std::nullopt;
    }
    return query_value(url->query.value_or(""), "code");
}

} // namespace quillora::auth
