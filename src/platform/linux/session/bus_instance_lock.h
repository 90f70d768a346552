#pragma once

#include "platform/instance_lock.h"
#include "platform/linux/session/bus_object.h"

namespace quillora::platform {

/// The instance is whoever owns the application's name on the session bus. Without a bus there is
/// no way to find another, so every launch is one.
class BusInstanceLock final : public InstanceLock {
public:
    bool acquire(const std::string& identifier, const Launch& launch,
                 std::function<void(Launch)> on_later_launch) override;
    void release() override { object_.reset(); }

private:
    bool hand_over(const Launch& launch) const;

    std::unique_ptr<BusObject> object_;
};

} // namespace quillora::platform
