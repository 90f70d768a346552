#pragma once

#include "platform/tray.h"
#include "shell/main_thread.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::shell {

/// The application's trays by id. Main thread only.
class Trays {
public:
    Trays(platform::NotificationArea& area, MainThread& main_thread)
        : area_(area), main_thread_(main_thread) {}

    /// A menu listener in the settings becomes the application's: from then on it hears the menus
    /// of all trays, and it outlives this one.
    Result<> create(platform::TraySettings settings);

    platform::Tray* find(std::string_view id) const;

    /// Whether there was such a tray.
    bool remove(const std::string& id) { return trays_.erase(id) > 0; }
    void remove_all() { trays_.clear(); }

private:
    void tell_menu_listeners(const std::string& item_id) const;

    platform::NotificationArea& area_;
    MainThread& main_thread_;
    std::vector<std::function<void(const std::string&)>> menu_listeners_;
    std::map<std::string, std::unique_ptr<platform::Tray>, std::less<>> trays_;
};

} // namespace quillora::shell
