#pragma once

#include "platform/environment.h"
#include "platform/linux/glib/signal_connections.h"
#include "platform/window_system.h"

#include <atomic>
#include <memory>

namespace quillora::platform {

class WebEngine;

/// Windows by GTK 3, each with a WebKitGTK view. Make it before there is a second thread.
class GtkWindowSystem final : public WindowSystem {
public:
    explicit GtkWindowSystem(const Environment& environment);
    ~GtkWindowSystem() override;

    Result<> start(const AppIdentity& identity) override;
    std::string page_origin() const override;
    Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings,
                                                  const std::string& url, WindowListener& listener,
                                                  PageHost* host) override;

    /// X11 has one for all monitors. Unlike the rest, any thread may ask for it.
    double scale_factor() const { return scale_factor_; }

private:
    void follow_scale_factor();

    const Environment& environment_;
    std::unique_ptr<WebEngine> engine_;
    std::atomic<int> scale_factor_ = 1;
    SignalConnections signals_;
};

} // namespace quillora::platform
