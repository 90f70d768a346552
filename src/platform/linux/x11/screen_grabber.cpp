#include "platform/linux/x11/screen_grabber.h"

#include "platform/linux/x11/pixel_format.h"

#include <utility>

namespace quillora::platform {
namespace {

constexpr std::uint32_t kAllPlanes = UINT32_MAX;

Result<xcb_rectangle_t> to_rectangle(const Rect& area) {
    if (!std::in_range<std::int16_t>(area.x) || !std::in_range<std::int16_t>(area.y) ||
        !std::in_range<std::uint16_t>(area.width) || !std::in_range<std::uint16_t>(area.height)) {
        return fail("the area lies outside the screen");
    }
    return xcb_rectangle_t{static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                           static_cast<std::uint16_t>(area.width),
                           static_cast<std::uint16_t>(area.height)};
}

} // namespace

Result<Pixels> ScreenGrabber::grab(const Rect& area) {
    const auto format = PixelFormat::of_screen(connection_);
    if (!format) return fail(format.error());
    const auto rectangle = to_rectangle(area);
    if (!rectangle) return fail(rectangle.error());

    const auto size = format->row_size(area.width) * area.height;
    const auto picture = read_picture(*rectangle, size);
    if (!picture) return fail(picture.error());
    if (picture->size() < size) return fail("the X server sent an incomplete picture");

    if (format->is_bgrx()) return Pixels{picture->first(size), area.width, area.height};
    converted_ = format->to_bgrx(*picture, area.width, area.height);
    return Pixels{converted_, area.width, area.height};
}

Result<ByteView> ScreenGrabber::read_picture(const xcb_rectangle_t& area, std::size_t size) {
    received_.reset();
    if (!segment_ || segment_->bytes().size() < size) {
        segment_ = SharedSegment::attach(connection_, size);
    }
    return segment_ ? read_shared(area) : read_through_socket(area);
}

Result<ByteView> ScreenGrabber::read_shared(const xcb_rectangle_t& area) {
    const auto request =
        xcb_shm_get_image(connection_.get(), connection_.screen().root, area.x, area.y, area.width,
                          area.height, kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_->id(), 0);
    const auto reply = connection_.reply(xcb_shm_get_image_reply, request);
    if (!reply) return fail(reply.error());
    return segment_->bytes();
}

Result<ByteView> ScreenGrabber::read_through_socket(const xcb_rectangle_t& area) {
    const auto request =
        xcb_get_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, connection_.screen().root,
                      area.x, area.y, area.width, area.height, kAllPlanes);
    auto reply = connection_.reply(xcb_get_image_reply, request);
    if (!reply) return fail(reply.error());
    received_ = std::move(*reply);
    return ByteView(xcb_get_image_data(received_.get()),
                    xcb_get_image_data_length(received_.get()));
}

} // namespace quillora::platform
