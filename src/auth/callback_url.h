#pragma once

#include "support/app_log.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::auth {

/// The sign-in code of a callback link. A foreign scheme or shape is logged, without the query.
std::optional<std::string> parse_auth_callback_url(std::string_view text, AppLogStore& log);

} // namespace quillora::auth
