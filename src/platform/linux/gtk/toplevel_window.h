#pragma once

#include "platform/linux/gtk/web_view.h"
#include "platform/window_system.h"

#include <gtk/gtk.h>

namespace quillora::platform {

class ToplevelWindow final : public Window {
public:
    ToplevelWindow(WebEngine& engine, const WindowSettings& settings, const std::string& url,
                   WindowListener& listener, PageHost* host);

    Result<> show() override;
    Result<> hide() override;
    void minimize() override { gtk_window_iconify(window()); }
    void unminimize() override { gtk_window_deiconify(window()); }
    void focus() override;
    void start_dragging() override;

    bool is_visible() const override;
    std::optional<Rect> outer_bounds() const override;
    std::optional<Monitor> current_monitor() const override;
    std::optional<Monitor> primary_monitor() const override;

    void set_size(LogicalSize size) override;
    Result<> set_position(std::int32_t x, std::int32_t y) override;
    void set_always_on_top(bool on_top) override { gtk_window_set_keep_above(window(), on_top); }
    void set_visible_on_all_desktops(bool everywhere) override;
    void set_shadow(bool shadow) override;
    void set_theme(Theme theme) override;
    Result<> set_frame_colour(FrameAttribute attribute, FrameColour colour) override;

    Result<> evaluate(std::string script) override;
    void post_message(const std::string& text) override { view_.post_message(text); }

private:
    GtkWindow* window() const { return GTK_WINDOW(widget_.get()); }
    GdkWindow* surface() const { return gtk_widget_get_window(widget_.get()); }
    GdkDisplay* display() const { return gtk_widget_get_display(widget_.get()); }

    void apply(const WindowSettings& settings);
    void make_transparent();
    void renew_surface();

    Handle<GtkWidget, gtk_widget_destroy> widget_;
    WebView view_;
    bool resizable_;
    SignalConnections signals_;
};

} // namespace quillora::platform
