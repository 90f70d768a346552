#include "platform/linux/gtk/gtk_window_system.h"

#include "platform/linux/glib/child_environment.h"
#include "platform/linux/gtk/toplevel_window.h"

namespace quillora::platform {
namespace {

void set_default_icon(const Image& icon) {
    const BytesPtr pixels(g_bytes_new(icon.rgba.data(), icon.rgba.size()));
    const ObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_bytes(
        pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4));
    gtk_window_set_default_icon(pixbuf.get());
}

} // namespace

GtkWindowSystem::GtkWindowSystem(const Environment& environment) : environment_(environment) {
    prepare_environment_for_web_processes();
}

GtkWindowSystem::~GtkWindowSystem() = default;

Result<> GtkWindowSystem::start(const AppIdentity& identity) {
    g_set_prgname(identity.package_name.c_str());
    g_set_application_name(identity.product_name.c_str());
    // Only under X11 can a window choose its place and stay on top.
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(nullptr, nullptr)) {
        return fail("cannot open a display; start the program from a desktop session");
    }
    if (identity.icon) set_default_icon(*identity.icon);
    follow_scale_factor();

    const auto data = environment_.local_app_data().value_or("") / identity.identifier;
    const auto cache = std::filesystem::path(g_get_user_cache_dir()) / identity.identifier;
    engine_ = std::make_unique<WebEngine>(std::filesystem::absolute(data / "web"), cache);
    return {};
}

std::string GtkWindowSystem::page_origin() const {
    return fmt::format("{}://localhost", WebEngine::kScheme);
}

Result<std::unique_ptr<Window>> GtkWindowSystem::create_window(const WindowSettings& settings,
                                                               const std::string& url,
                                                               WindowListener& listener,
                                                               PageHost* host) {
    return std::make_unique<ToplevelWindow>(*engine_, settings, url, listener, host);
}

void GtkWindowSystem::follow_scale_factor() {
    const auto read = [this] {
        scale_factor_ = gdk_window_get_scale_factor(gdk_get_default_root_window());
    };
    read();
    signals_.connect(gdk_screen_get_default(), "monitors-changed", read);
}

} // namespace quillora::platform
