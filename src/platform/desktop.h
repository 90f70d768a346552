#pragma once

#include "platform/image.h"
#include "platform/instance_lock.h"
#include "platform/main_loop.h"
#include "platform/process.h"
#include "platform/tray.h"
#include "platform/url_opener.h"
#include "platform/url_schemes.h"
#include "platform/window_system.h"

namespace quillora::platform {

/// The facilities that the application shell stands on.
struct Desktop {
    Process& process;
    MainLoop& main_loop;
    WindowSystem& window_system;
    NotificationArea& notification_area;
    ImageDecoder& image_decoder;
    InstanceLock& instance_lock;
    UrlSchemes& url_schemes;
    UrlOpener& url_opener;
};

} // namespace quillora::platform
