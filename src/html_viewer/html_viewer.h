#pragma once

#include "shell/app.h"
#include "support/result.h"

#include <optional>
#include <string>

namespace quillora::html_viewer {

/// Shows the document in a new window, which has no bridge. Any thread.
Result<> open_html_viewer(shell::App& app, std::string html, std::optional<std::string> title);

} // namespace quillora::html_viewer
