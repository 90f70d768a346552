#include "platform/linux/gtk/pixbuf_images.h"

#include "platform/linux/glib/handles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace quillora::platform {

Result<Image> PixbufImages::decode_png(ByteView png) {
    const ObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr));
    ErrorSlot error;
    const ObjectPtr<GdkPixbuf> decoded(
        gdk_pixbuf_new_from_stream(stream.get(), nullptr, error.out()));
    if (!decoded) return fail(error.message());

    // Rows of four-byte pixels need no padding.
    const ObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(decoded.get(), FALSE, 0, 0, 0));
    const auto* pixels = gdk_pixbuf_read_pixels(rgba.get());
    return Image{gdk_pixbuf_get_width(rgba.get()), gdk_pixbuf_get_height(rgba.get()),
                 Bytes(pixels, pixels + gdk_pixbuf_get_byte_length(rgba.get()))};
}

} // namespace quillora::platform
