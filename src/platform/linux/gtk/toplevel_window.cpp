#include "platform/linux/gtk/toplevel_window.h"

#include "platform/linux/gtk/client_side_frame.h"

#include <gdk/gdkx.h>

namespace quillora::platform {
namespace {

Rect to_physical(const GdkRectangle& area, int scale) {
    return {area.x * scale, area.y * scale, static_cast<std::uint32_t>(area.width * scale),
            static_cast<std::uint32_t>(area.height * scale)};
}

std::optional<Monitor> describe(GdkMonitor* monitor) {
    if (!monitor) return std::nullopt;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    const char* name = gdk_monitor_get_model(monitor);
    return Monitor{
        .name = name ? std::optional<std::string>(name) : std::nullopt,
        .bounds = to_physical(area, scale),
        .scale_factor = static_cast<double>(scale),
        .primary = gdk_monitor_is_primary(monitor) != FALSE,
    };
}

} // namespace

ToplevelWindow::ToplevelWindow(WebEngine& engine, const WindowSettings& settings,
                               const std::string& url, WindowListener& listener, PageHost* host)
    : widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      view_(engine, url, host),
      resizable_(settings.resizable) {
    gtk_container_add(GTK_CONTAINER(window()), view_.widget());
    gtk_widget_show(view_.widget());
    gtk_widget_grab_focus(view_.widget());
    apply(settings);

    signals_.connect(window(), "delete-event", [&listener](GdkEvent*) {
        listener.on_close_requested();
        return GDK_EVENT_STOP;
    });
    // Another program can destroy the surface without asking. GTK would then take the page away
    // and leave an empty window, so this gets a new surface and counts as a request to close.
    signals_.connect(window(), "destroy-event", [this, &listener](GdkEvent*) {
        renew_surface();
        listener.on_close_requested();
        return GDK_EVENT_STOP;
    });
    signals_.connect(window(), "notify::is-active", [this, &listener](GParamSpec*) {
        listener.on_focus_changed(gtk_window_is_active(window()));
    });
    if (settings.visible) gtk_widget_show(widget_.get());
}

/// A click on an inactive window always reaches its content here, so that setting needs nothing.
void ToplevelWindow::apply(const WindowSettings& settings) {
    gtk_window_set_title(window(), settings.title.c_str());
    gtk_window_set_decorated(window(), settings.decorated);
    gtk_window_set_skip_taskbar_hint(window(), settings.skip_taskbar);
    gtk_window_set_skip_pager_hint(window(), settings.skip_taskbar);
    // Merely not asking for the focus is too little: the window would inherit it when another
    // hides.
    gtk_window_set_focus_on_map(window(), settings.focused);
    gtk_window_set_accept_focus(window(), settings.focused);
    set_always_on_top(settings.always_on_top);
    set_size(settings.size);
    if (const auto& size = settings.min_size) {
        gtk_widget_set_size_request(view_.widget(), size->width, size->height);
    }
    if (settings.centered) gtk_window_set_position(window(), GTK_WIN_POS_CENTER);
    if (settings.transparent) make_transparent();

    gtk_widget_realize(widget_.get());
    set_shadow(settings.shadow);
    if (settings.theme) set_theme(*settings.theme);
}

void ToplevelWindow::make_transparent() {
    if (auto* visual = gdk_screen_get_rgba_visual(gtk_window_get_screen(window()))) {
        gtk_widget_set_visual(widget_.get(), visual);
    }
    gtk_widget_set_app_paintable(widget_.get(), TRUE);
    view_.make_transparent();
}

void ToplevelWindow::renew_surface() {
    const LogicalSize size{gtk_widget_get_allocated_width(view_.widget()),
                           gtk_widget_get_allocated_height(view_.widget())};
    gtk_widget_hide(widget_.get());
    gtk_widget_unrealize(widget_.get());
    set_size(size);
    gtk_widget_realize(widget_.get());
}

Result<> ToplevelWindow::show() {
    gtk_widget_show(widget_.get());
    return {};
}

Result<> ToplevelWindow::hide() {
    if (!gtk_widget_get_visible(widget_.get())) return {};

    // The window manager forgets a hidden window, and would place it anew.
    int x = 0;
    int y = 0;
    gtk_window_get_position(window(), &x, &y);
    gtk_widget_hide(widget_.get());
    gtk_window_set_position(window(), GTK_WIN_POS_NONE);
    gtk_window_move(window(), x, y);
    return {};
}

void ToplevelWindow::focus() {
    if (!gtk_widget_get_visible(widget_.get())) return;
    gtk_window_set_accept_focus(window(), TRUE);
    // With an older time the window manager would take this for an attempt to steal the focus.
    gtk_window_present_with_time(window(), GDK_IS_X11_WINDOW(surface())
                                               ? gdk_x11_get_server_time(surface())
                                               : GDK_CURRENT_TIME);
}

void ToplevelWindow::start_dragging() {
    auto* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display()));
    auto* root = gdk_screen_get_root_window(gtk_window_get_screen(window()));
    int x = 0;
    int y = 0;
    GdkModifierType buttons{};
    gdk_window_get_device_position(root, pointer, &x, &y, &buttons);
    // After a quick click the button is up again, and the window would stick to the pointer.
    if (buttons & GDK_BUTTON1_MASK) {
        gtk_window_begin_move_drag(window(), GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
    }
}

bool ToplevelWindow::is_visible() const {
    return gtk_widget_get_visible(widget_.get()) &&
           !(gdk_window_get_state(surface()) & GDK_WINDOW_STATE_ICONIFIED);
}

std::optional<Rect> ToplevelWindow::outer_bounds() const {
    GdkRectangle frame;
    gdk_window_get_frame_extents(surface(), &frame);
    return to_physical(frame, gdk_window_get_scale_factor(surface()));
}

std::optional<Monitor> ToplevelWindow::current_monitor() const {
    return describe(gdk_display_get_monitor_at_window(display(), surface()));
}

std::optional<Monitor> ToplevelWindow::primary_monitor() const {
    return describe(gdk_display_get_primary_monitor(display()));
}

void ToplevelWindow::set_size(LogicalSize size) {
    if (!resizable_) {
        // By limits, because a window that GTK itself holds fixed grows to its page's content.
        GdkGeometry limits{size.width, size.height, size.width, size.height};
        gtk_window_set_geometry_hints(window(), nullptr, &limits,
                                      GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    }
    gtk_window_resize(window(), size.width, size.height);
}

Result<> ToplevelWindow::set_position(std::int32_t x, std::int32_t y) {
    const int scale = gtk_widget_get_scale_factor(widget_.get());
    gtk_window_move(window(), x / scale, y / scale);
    return {};
}

void ToplevelWindow::set_visible_on_all_desktops(bool everywhere) {
    if (everywhere) {
        gtk_window_stick(window());
    } else {
        gtk_window_unstick(window());
    }
}

/// The property is what the stand-alone compositors read. The others draw no shadow around a
/// transparent window that has no frame.
void ToplevelWindow::set_shadow(bool shadow) {
    const gulong value = shadow;
    gdk_property_change(surface(), gdk_atom_intern_static_string("_COMPTON_SHADOW"),
                        gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                        reinterpret_cast<const guchar*>(&value), 1);
}

/// GTK has one theme variant for all windows of a program, and tells the window manager of it.
void ToplevelWindow::set_theme(Theme theme) {
    g_object_set(gtk_widget_get_settings(widget_.get()), "gtk-application-prefer-dark-theme",
                 theme == Theme::dark, nullptr);
}

Result<> ToplevelWindow::set_frame_colour(FrameAttribute attribute, FrameColour colour) {
    return colour_client_side_frame(window(), attribute, colour);
}

Result<> ToplevelWindow::evaluate(std::string script) {
    view_.evaluate(std::move(script));
    return {};
}

} // namespace quillora::platform
