#pragma once

#include "support/result.h"

#include <string>

namespace quillora::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Hands the URL to the user's program for its scheme, never to a command shell.
    virtual Result<> open_url(const std::string& url) = 0;
};

} // namespace quillora::platform
