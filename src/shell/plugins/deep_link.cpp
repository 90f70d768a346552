#include "shell/plugins/deep_link.h"

#include "support/text.h"
#include "support/url.h"

#include <algorithm>

namespace quillora::shell {

Result<> DeepLinks::register_all() {
    const auto& config = app_.config();
    for (const auto& scheme : config.deep_link.schemes) {
        auto registered = app_.desktop().url_schemes.register_scheme(scheme, config.identifier,
                                                                     config.product_name);
        if (!registered) return registered;
    }
    return {};
}

void DeepLinks::take_from(const platform::Launch& launch) {
    if (launch.arguments.size() != 2) return;
    const auto& link = launch.arguments[1];
    const auto url = is_valid_utf8(link) ? parse_url(link) : std::nullopt;
    if (!url || std::ranges::count(app_.config().deep_link.schemes, url->scheme) == 0) return;

    current_ = std::vector{link};
    const Json payload = *current_;
    for (const auto& listener : listeners_) {
        listener(payload);
    }
    app_.events().emit("deep_link/new-url", payload);
}

Plugin deep_link_plugin() {
    return [](App& app) -> Result<> {
        auto& links = app.state().manage(std::make_shared<DeepLinks>(app));
        links.take_from(app.desktop().process.launch());
        app.shell_commands().add_sync("deep_link/get_current", {}, [&] { return links.current(); });
        return {};
    };
}

} // namespace quillora::shell
