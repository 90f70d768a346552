#include "platform/linux/gtk/client_side_frame.h"

#include "platform/linux/glib/handles.h"

namespace quillora::platform {
namespace {

std::string rule_for(FrameAttribute attribute, FrameColour colour) {
    const auto rgb =
        fmt::format("rgb({},{},{})", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    switch (attribute) {
    case FrameAttribute::caption_colour: return fmt::format(".titlebar {{ background: {}; }}", rgb);
    case FrameAttribute::text_colour: return fmt::format(".titlebar {{ color: {}; }}", rgb);
    case FrameAttribute::border_colour:
        return fmt::format(".titlebar {{ border-color: {}; }}", rgb);
    }
    return {};
}

} // namespace

Result<> colour_client_side_frame(GtkWindow* window, FrameAttribute attribute, FrameColour colour) {
    auto* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    if (!gtk_style_context_has_class(style, "csd") &&
        !gtk_style_context_has_class(style, "solid-csd")) {
        return fail("the window manager draws this window's frame");
    }
    // A window's own styles do not reach its title bar, so the rule goes to the whole screen.
    gtk_style_context_add_class(style, "coloured-frame");
    const auto rule = ".coloured-frame " + rule_for(attribute, colour);
    const ObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    ErrorSlot error;
    if (!gtk_css_provider_load_from_data(provider.get(), rule.c_str(), -1, error.out())) {
        return fail(error.message());
    }
    gtk_style_context_add_provider_for_screen(gtk_window_get_screen(window),
                                              GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return {};
}

} // namespace quillora::platform
