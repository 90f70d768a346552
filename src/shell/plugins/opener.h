#pragma once

#include "shell/app.h"

namespace quillora::shell {

/// Opens a page's web, mail and telephone links in the system's handlers, and no other kind.
Plugin opener_plugin();

} // namespace quillora::shell
