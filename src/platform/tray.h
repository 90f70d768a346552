#pragma once

#include "platform/image.h"
#include "support/result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillora::platform {

struct TrayIconEvent {
    enum class Button { left, middle, right };
    enum class Action { pressed, released, double_clicked };

    Button button;
    Action action;
};

struct TrayMenuItem {
    std::string id;
    std::string text;

    bool operator==(const TrayMenuItem&) const = default;
};

/// The menu opens on a right click only. The handlers run on the main thread.
struct TraySettings {
    std::string id;
    Image icon;
    std::string tooltip;
    std::vector<TrayMenuItem> menu;
    std::function<void(TrayIconEvent)> on_icon_event;
    std::function<void(const std::string& item_id)> on_menu_event;
};

/// An icon in the notification area, for as long as the object lives. Main thread only.
class Tray {
public:
    virtual ~Tray() = default;

    virtual Result<> set_tooltip(const std::string& tooltip) = 0;
};

class NotificationArea {
public:
    virtual ~NotificationArea() = default;

    virtual Result<std::unique_ptr<Tray>> create_tray(TraySettings settings) = 0;
};

} // namespace quillora::platform
