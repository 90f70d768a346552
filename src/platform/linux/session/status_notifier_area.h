#pragma once

#include "platform/tray.h"

namespace quillora::platform {

/// Trays as StatusNotifierItems. One can be made while no panel runs, and appears when one starts.
/// Panels look for an item at one fixed path, so there can be only one at a time.
class StatusNotifierArea final : public NotificationArea {
public:
    Result<std::unique_ptr<Tray>> create_tray(TraySettings settings) override;

private:
    int trays_created_ = 0;
};

} // namespace quillora::platform
