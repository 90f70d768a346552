#include "platform/linux/x11/x11_screen.h"

#include "platform/linux/x11/connection.h"
#include "platform/linux/x11/screen_grabber.h"

#include <xcb/randr.h>

#include <utility>

namespace quillora::platform {
namespace {

constexpr std::pair<std::uint32_t, std::uint32_t> kRandrWithMonitors{1, 5};

bool can_list_monitors(const X11Connection& connection) {
    if (!connection.has_extension(xcb_randr_id)) return false;
    const auto request = xcb_randr_query_version(connection.get(), kRandrWithMonitors.first,
                                                 kRandrWithMonitors.second);
    const auto version = connection.reply(xcb_randr_query_version_reply, request);
    return version &&
           std::pair((*version)->major_version, (*version)->minor_version) >= kRandrWithMonitors;
}

Result<std::vector<Monitor>> list_monitors(const X11Connection& connection, double scale_factor) {
    const auto request =
        xcb_randr_get_monitors(connection.get(), connection.screen().root, /*get_active=*/true);
    const auto reply = connection.reply(xcb_randr_get_monitors_reply, request);
    if (!reply) return fail(reply.error());

    std::vector<Monitor> monitors;
    for (auto next = xcb_randr_get_monitors_monitors_iterator(reply->get()); next.rem > 0;
         xcb_randr_monitor_info_next(&next)) {
        const auto& monitor = *next.data;
        monitors.push_back({.bounds = {monitor.x, monitor.y, monitor.width, monitor.height},
                            .scale_factor = scale_factor,
                            .primary = monitor.primary != 0});
    }
    return monitors;
}

Monitor whole_screen(const xcb_screen_t& screen, double scale_factor) {
    return {.bounds = {0, 0, screen.width_in_pixels, screen.height_in_pixels},
            .scale_factor = scale_factor,
            .primary = true};
}

} // namespace

struct X11Screen::Server {
    explicit Server(X11Connection opened) : connection(std::move(opened)) {}

    X11Connection connection;
    bool lists_monitors = can_list_monitors(connection);
    ScreenGrabber grabber{connection};
};

X11Screen::X11Screen(std::function<double()> scale_factor)
    : scale_factor_(std::move(scale_factor)) {}

X11Screen::~X11Screen() = default;

Result<std::vector<Monitor>> X11Screen::monitors() {
    if (const auto connected = connect(); !connected) return fail(connected.error());
    if (server_->lists_monitors) return list_monitors(server_->connection, scale_factor_());
    return std::vector{whole_screen(server_->connection.screen(), scale_factor_())};
}

Result<Pixels> X11Screen::capture(const Rect& area) {
    return connect().and_then([&] { return server_->grabber.grab(area); });
}

Result<> X11Screen::connect() {
    if (server_ && !server_->connection.is_lost()) return {};
    auto connection = X11Connection::open();
    if (!connection) return fail(connection.error());
    server_ = std::make_unique<Server>(std::move(*connection));
    return {};
}

} // namespace quillora::platform
