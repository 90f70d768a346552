#include "lib/auth_host.h"

#include "shell/plugins/deep_link.h"
#include "support/identity.h"

namespace quillora {
namespace {

/// The deep-link plugin is added before anything of sign-in runs.
shell::DeepLinks& deep_links_of(shell::App& app) {
    return *app.state().find<shell::DeepLinks>();
}

} // namespace

void AuthHost::bring_forward() {
    app_.main_thread().run([this] { main_window_.bring_forward(); });
}

Result<> AuthHost::emit(std::string_view event, Json payload) {
    app_.events().emit_to(kMainLabel, event, std::move(payload));
    return {};
}

Result<> AuthHost::register_all() {
    return deep_links_of(app_).register_all();
}

std::vector<std::string> AuthHost::current_urls() {
    return deep_links_of(app_).current().value_or(std::vector<std::string>());
}

void AuthHost::on_new_urls(std::function<void(const Json& payload)> listener) {
    deep_links_of(app_).on_new_url(std::move(listener));
}

} // namespace quillora
