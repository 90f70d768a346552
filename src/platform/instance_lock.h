#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillora::platform {

struct Launch {
    /// The program's path first. They need not be UTF-8.
    std::vector<std::string> arguments;
    std::string working_directory;
};

/// Keeps a program to one instance for each desktop session.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;

    /// True makes this process the instance, and later launches reach the handler on the main
    /// thread. False means that a running instance has taken over this launch.
    virtual bool acquire(const std::string& identifier, const Launch& launch,
                         std::function<void(Launch)> on_later_launch) = 0;

    /// When it returns, another process can become the instance.
    virtual void release() = 0;
};

} // namespace quillora::platform
