#pragma once

#include "shell/updater/updater.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::updater {

/// The update that a release manifest offers: none unless its version is the greater one.
Result<std::optional<Update>> read_manifest(std::string_view json,
                                            const std::string& current_version);

} // namespace quillora::updater
