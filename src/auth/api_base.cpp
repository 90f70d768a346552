/*
 * Keeps the base URL of the service API and derives the sign-in addresses from it. An environment
 * variable or the built-in origin gives the first value, and set_api_base may replace it while
 * other threads read it, hence the lock. Cleaning happens when a URL is built and not when the
 * base is stored.
 */
#include "auth/api_base.h"

#include "support/text.h"

#include <fmt/core.h>

namespace quillora::auth {
namespace {

// An unset variable, or one that is not valid UTF-8, passes the choice on to the next name and
// finally to the built-in origin.
std::string init_api_base(const platform::Environment& environment,
                          std::string_view service_origin) {
    for (const char* name : {"QUILLORA_API_URL", "VITE_API_URL"}) {
        const auto value = environment.variable(name);
        if (value && is_valid_utf8(*value)) return *value;
    }
    return fmt::format("{}/api", service_origin);
}

/// Only where the whole host is "localhost": in a longer name, or in a user name, the rewrite
/// would send the sign-in code to another machine.
std::string with_loopback_address(std::string_view base) {
    constexpr std::string_view kSeparator = "://";
    constexpr std::string_view kLocalhost = "localhost";

    std::string url(base);
    const auto separator = base.find(kSeparator);
    if (separator == std::string_view::npos) return url;
    const auto host_start = separator + kSeparator.size();
    // An authority of "localhost:3000" matches up to its colon, and the replacement keeps the
    // port. In "localhost:x@host" the same text is a user name, which the test for "@" catches.
    const auto authority = split(base.substr(host_start), "/?#").front();
    if (before(authority, ':') == kLocalhost && !contains(authority, "@")) {
        url.replace(host_start, kLocalhost.size(), "127.0.0.1");
    }
    return url;
}

} // namespace

ApiBase::ApiBase(const platform::Environment& environment, std::string_view service_origin)
    : base_(init_api_base(environment, service_origin)) {}

std::string ApiBase::current_api_base() const {
    // Answers a copy made under the lock, so the caller's text stays whole when another thread
    // sets a new base.
    const std::scoped_lock lock(mutex_);
    return base_;
}

void ApiBase::set_api_base(std::string base) {
    const std::scoped_lock lock(mutex_);
    base_ = std::move(base);
}

// The result is a view into the argument, so a temporary string must live until the view has been
// used.
std::string_view clean_base(std::string_view base) {
    return trim_end(trim(base), '/');
}

std::string exchange_url(std::string_view base) {
    return with_loopback_address(clean_base(base)) + "/auth/desktop/exchange";
}

std::string refresh_url(std::string_view base) {
    return fmt::format("{}/auth/refresh", trim_end(base, '/'));
}

} // namespace quillora::auth
