#pragma once

#include "platform/window.h"

#include <gtk/gtk.h>

namespace quillora::platform {

/// Colours the frame of a window that GTK decorates itself. It fails where the window manager
/// draws the frame, since X11 has no way to ask one for a colour.
Result<> colour_client_side_frame(GtkWindow* window, FrameAttribute attribute, FrameColour colour);

} // namespace quillora::platform
