#pragma once

#include "platform/image.h"
#include "support/result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillora::platform {

struct TrayIconEvent {
    enum class Button { left, middle, right };
    enum class Action { pressed, released, double_clicked };

    Button button;
    Action action;
    /// Where on the screen, in physical pixels, when the panel tells.
    std::optional<std::pair<double, double>> place;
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
    /// The panel is about to show the menu, in answer to a click on the icon.
    std::function<void()> on_menu_opened;
    /// The panel has closed it, with or without a choice. Not every panel tells.
    std::function<void()> on_menu_closed;
};

/// An icon in the notification area, for as long as the object lives. Main thread only.
class Tray {
public:
    virtual ~Tray() = default;

    virtual Result<> set_tooltip(const std::string& tooltip) = 0;
};

/// Trays can be made while nothing shows them: a desktop may have no panel for them, and one can
/// come and go while the program runs.
class NotificationArea {
public:
    virtual ~NotificationArea() = default;

    virtual Result<std::unique_ptr<Tray>> create_tray(TraySettings settings) = 0;

    /// Whether the desktop shows trays now. None until it has said, which takes a moment at start.
    virtual std::optional<bool> has_host() const = 0;
    /// From now on, told on the main thread each time that `has_host` changes.
    virtual void watch_host(std::function<void(bool has_host)> tell) = 0;
};

} // namespace quillora::platform
