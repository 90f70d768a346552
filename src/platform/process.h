#pragma once

#include "platform/instance_lock.h"
#include "support/result.h"

#include <cstddef>
#include <functional>
#include <string>

namespace quillora::platform {

class Process {
public:
    virtual ~Process() = default;

    /// How this process was started.
    virtual Launch launch() const = 0;

    /// Starts, without arguments, the file that now stands where this program was started from.
    virtual Result<> launch_again() = 0;

    /// Runs the task on a new thread with a stack of that many bytes, and waits for it.
    virtual Result<> run_on_thread(const std::string& name, std::size_t stack_size,
                                   std::function<void()> task) = 0;
};

} // namespace quillora::platform
