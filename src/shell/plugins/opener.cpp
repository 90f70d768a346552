#include "shell/plugins/opener.h"

#include "embedded/link_click_js.h"

#include <algorithm>
#include <array>

namespace quillora::shell {
namespace {

constexpr std::array<std::string_view, 4> kScope{"mailto:", "tel:", "http://", "https://"};

bool is_in_scope(std::string_view url) {
    return std::ranges::any_of(kScope, [&](auto prefix) { return url.starts_with(prefix); });
}

} // namespace

Plugin opener_plugin() {
    return [](App& app) -> Result<> {
        auto& opener = app.desktop().url_opener;
        app.shell_commands().add_sync("opener/open_url", {"url"}, [&](const std::string& url) {
            return is_in_scope(url) ? opener.open_url(url) : fail("Not allowed to open this URL");
        });
        app.windows().add_page_script(text_of(embedded::kLinkClickJs));
        return {};
    };
}

} // namespace quillora::shell
