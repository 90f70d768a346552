/*
 * Declares the main window and the function that turns embedded assets and build settings into the
 * shell's configuration or an error.
 */
#pragma once

#include "config/build_products.h"
#include "shell/application_config.h"
#include "support/result.h"

namespace quillora::config {

inline constexpr platform::LogicalSize kFloatingBarSize{380, 72};

shell::WindowDeclaration main_window_declaration();

Result<shell::ApplicationConfig> build_app_context(shell::EmbeddedAssetTable assets,
                                                   const BuildSettings& settings);

} // namespace quillora::config
