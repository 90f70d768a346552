/*
 * Takes in sign-in links, those present at start and those that come later, and gives each new
 * code a thread of its own, since the exchange waits for the service. Both kinds pass through
 * handle_auth_callback, which parses the link and drops duplicates. The listener and the threads
 * hold a pointer to this object, so it must outlive them.
 */
#include "auth/deep_link_intake.h"

#include "auth/callback_url.h"
#include "support/text.h"
#include "support/url.h"

#include <algorithm>

namespace quillora::auth {
namespace {

bool is_absolute_url(const Json& value) {
    return value.is_string() && parse_url(value.get<std::string>());
}

} // namespace

void DeepLinkIntake::setup_deep_links(DeepLinks& links) {
    // A failed registration is only logged; present links are still handled and the listener is
    // still set.
    if (const auto registered = links.register_all()) {
        log_.app_log("[auth] register_all ok (quillora://)");
    } else {
        log_.app_log("[auth] register_all failed: {}", registered.error());
    }
    for (const auto& url : links.current_urls()) {
        handle_auth_callback(url);
    }
    links.on_new_urls([this](const Json& payload) { on_deep_link_event(payload); });
}

// One element that is not an absolute URL discards the whole payload, including its good links.
void DeepLinkIntake::on_deep_link_event(const Json& payload) {
    if (!payload.is_array() || !std::all_of(payload.begin(), payload.end(), is_absolute_url)) {
        return;
    }
    for (const auto& url : payload) {
        handle_auth_callback(url.get<std::string>());
    }
}

void DeepLinkIntake::handle_auth_callback(std::string_view url) {
    log_.app_log("[auth] handle_auth_callback: {}", before(url, '?'));
    const auto code = parse_auth_callback_url(url, log_);
    if (!code) {
        log_.app_log("[auth] no code in url");
        return;
    }
    // Marked before the thread starts, so a second arrival of the link cannot start another
    // exchange. The mark remains even if the thread cannot be started.
    if (!exchange_.mark_code_handled(*code)) {
        log_.app_log("[auth] ignoring duplicate callback for same code");
        return;
    }
    log_.app_log("[auth] deep link received — exchanging code");
    // The thread gets its own copy of the code, because the local one is gone when this function
    // returns.
    const auto started = threads_.spawn([this, code = *code] { run_exchange_thread(code); });
    if (!started) log_.app_log("[auth] exchange not started: {}", started.error());
}

void DeepLinkIntake::run_exchange_thread(const std::string& code) {
    log_.app_log("[auth] exchange thread started");
    exchange_.complete_desktop_exchange(code);
}

} // namespace quillora::auth
