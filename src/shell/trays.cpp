#include "shell/trays.h"

#include <utility>

namespace quillora::shell {

Result<> Trays::create(platform::TraySettings settings) {
    const auto id = settings.id;
    if (trays_.contains(id)) return fail("a tray with id `{}` already exists", id);

    // Listeners hear of an item in a later turn, because an item may remove its own tray.
    auto listener = std::exchange(settings.on_menu_event, [this](const std::string& item_id) {
        main_thread_.post([this, item_id] { tell_menu_listeners(item_id); });
    });
    auto tray = area_.create_tray(std::move(settings));
    if (!tray) return fail(tray.error());

    trays_.emplace(id, std::move(*tray));
    if (listener) menu_listeners_.push_back(std::move(listener));
    return {};
}

platform::Tray* Trays::find(std::string_view id) const {
    const auto tray = trays_.find(id);
    return tray == trays_.end() ? nullptr : tray->second.get();
}

void Trays::tell_menu_listeners(const std::string& item_id) const {
    for (const auto& listener : menu_listeners_) {
        listener(item_id);
    }
}

} // namespace quillora::shell
