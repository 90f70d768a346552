#pragma once

#include "platform/screen.h"

#include <functional>
#include <memory>

namespace quillora::platform {

/// Monitors from RandR, and pixels through shared memory where the server offers it. It connects
/// on first use, and anew when the connection has been lost.
class X11Screen final : public Screen {
public:
    /// X11 has one scale factor for all monitors, and only the toolkit knows it. The function is
    /// called on the thread that uses the screen.
    explicit X11Screen(std::function<double()> scale_factor);
    ~X11Screen() override;

    Result<std::vector<Monitor>> monitors() override;
    Result<Pixels> capture(const Rect& area) override;

private:
    struct Server;

    Result<> connect();

    std::function<double()> scale_factor_;
    std::unique_ptr<Server> server_;
};

} // namespace quillora::platform
