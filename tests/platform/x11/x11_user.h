#pragma once

#include "platform/linux/x11/connection.h"
#include "platform/monitor.h"

#include <gtest/gtest.h>
#include <xcb/xtest.h>

#include <array>

namespace quillora::platform {

/// Another program on the desktop, and a hand on the mouse.
class X11User {
public:
    /// Covers the area with a window of one colour, given as 0xRRGGBB, that takes its own clicks.
    void paint(const Rect& area, std::uint32_t colour) {
        const auto& screen = connection_.screen();
        const auto level = [&](int shift) {
            return static_cast<std::uint16_t>((colour >> shift & 0xFF) * 0x101);
        };
        const auto allocated = connection_.reply(
            xcb_alloc_color_reply,
            xcb_alloc_color(x(), screen.default_colormap, level(16), level(8), level(0)));
        const std::array<std::uint32_t, 3> values{allocated.value()->pixel, true,
                                                  XCB_EVENT_MASK_BUTTON_PRESS};
        const auto window = xcb_generate_id(x());
        xcb_create_window(
            x(), XCB_COPY_FROM_PARENT, window, screen.root, static_cast<std::int16_t>(area.x),
            static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
            static_cast<std::uint16_t>(area.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
            values.data());
        EXPECT_TRUE(connection_.check(xcb_map_window_checked(x(), window)));
    }

    void click(int at_x, int at_y, std::initializer_list<std::uint8_t> buttons = {1}) {
        auto last = fake(XCB_MOTION_NOTIFY, 0, at_x, at_y);
        for (const auto button : buttons) {
            fake(XCB_BUTTON_PRESS, button);
            last = fake(XCB_BUTTON_RELEASE, button);
        }
        EXPECT_TRUE(connection_.check(last));
    }

    void type(xcb_keycode_t key) {
        fake(XCB_KEY_PRESS, key);
        EXPECT_TRUE(connection_.check(fake(XCB_KEY_RELEASE, key)));
    }

private:
    xcb_connection_t* x() const { return connection_.get(); }

    xcb_void_cookie_t fake(std::uint8_t type, std::uint8_t detail, int at_x = 0, int at_y = 0) {
        return xcb_test_fake_input_checked(x(), type, detail, XCB_CURRENT_TIME, XCB_NONE,
                                           static_cast<std::int16_t>(at_x),
                                           static_cast<std::int16_t>(at_y), 0);
    }

    X11Connection connection_ = X11Connection::open().value();
};

} // namespace quillora::platform
