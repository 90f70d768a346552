#pragma once

#include "platform/http_client.h"
#include "platform/update_installer.h"
#include "shell/app.h"

namespace quillora::shell {

/// Lets a page check the release feed and install what it offers. The page only ever holds an
/// update's id, so it cannot choose what is downloaded.
Plugin updater_plugin(platform::HttpClient& http, platform::UpdateInstaller& installer);

} // namespace quillora::shell
