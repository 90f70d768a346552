#pragma once

#include "platform/platform.h"

namespace quillora {

/// Runs the program on the main thread, and ends the process.
[[noreturn]] void run(const platform::Platform& platform);

} // namespace quillora
