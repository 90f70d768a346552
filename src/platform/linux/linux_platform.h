#pragma once

#include "platform/platform.h"

#include <memory>
#include <span>
#include <string>

namespace quillora::platform {

/// Owns the facilities of a Linux desktop. Make it on the main thread, before any other thread.
class LinuxPlatform {
public:
    LinuxPlatform(const std::string& application_id, std::span<char*> arguments);
    ~LinuxPlatform();

    Platform facilities() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace quillora::platform
