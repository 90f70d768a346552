#pragma once

#include "auth/code_exchange.h"
#include "auth/shell_access.h"
#include "support/app_log.h"
#include "support/thread_group.h"

#include <string>
#include <string_view>

namespace quillora::auth {

/// Takes deep links from every road and starts one exchange for each new code.
class DeepLinkIntake {
public:
    DeepLinkIntake(CodeExchange& exchange, ThreadGroup& threads, AppLogStore& log)
        : exchange_(exchange), threads_(threads), log_(log) {}

    void setup_deep_links(DeepLinks& links);

    /// Returns at once: the exchange runs on a thread of its own.
    void handle_auth_callback(std::string_view url);

private:
    void on_deep_link_event(const Json& payload);
    void run_exchange_thread(const std::string& code);

    CodeExchange& exchange_;
    ThreadGroup& threads_;
    AppLogStore& log_;
};

} // namespace quillora::auth
