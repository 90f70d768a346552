#pragma once

#include "shell/app.h"

namespace quillora::shell {

/// A second launch hands its arguments to the running process and ends. There they go to the
/// deep-link plugin first, and then to the handler, on the main thread.
Plugin single_instance_plugin(std::function<void(const platform::Launch&)> on_second_instance);

} // namespace quillora::shell
