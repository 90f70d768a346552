#pragma once

#include "shell/app.h"

namespace quillora::shell {

/// Lets a page restart or end the program, each under a permission of its own.
Plugin process_plugin();

} // namespace quillora::shell
