// The program's two windows in the same web view, with nothing in them but the colour that
// `wait_for_ink` looks for: what a launch and an idle process cost before any of our code.

#include "platform/linux/gtk/gtk_window_system.h"
#include "platform/linux/session/glib_main_loop.h"
#include "platform/linux/session/xdg_environment.h"

namespace {

using namespace quillora;

struct BlankPage : platform::WindowListener, platform::PageHost {
    void on_close_requested() override {}
    void on_focus_changed(bool) override {}

    std::string start_script() const override { return "() => null"; }
    std::optional<platform::PageResource> load_resource(std::string_view) const override {
        return {{to_bytes("<!doctype html><body style='background: #1F1A17'>"), "text/html"}};
    }
    bool may_navigate_to(std::string_view) const override { return true; }
    bool may_use_microphone() const override { return false; }
    void on_page_started() override {}
    void on_message(std::string_view, std::string_view, Reply) override {}
};

} // namespace

int main() {
    const platform::XdgEnvironment environment;
    platform::GlibMainLoop loop;
    platform::GtkWindowSystem system(environment);
    if (!system.start({"com.quillora.blank", "Blank pages", "blank-pages"})) return 1;

    BlankPage page;
    const auto url = system.page_origin() + "/";
    const auto shown = system.create_window({.size{900, 720}, .centered = true}, url, page, &page);
    const auto hidden = system.create_window({.size{380, 72}, .visible = false}, url, page, &page);
    loop.run();
}
