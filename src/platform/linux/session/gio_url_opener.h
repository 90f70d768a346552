/*
 * Declares the URL opener that reports failure through its `Result`.
 */
#pragma once

#include "platform/url_opener.h"

namespace quillora::platform {

class GioUrlOpener final : public UrlOpener {
public:
    Result<> open_url(const std::string& url) override;
};

} // namespace quillora::platform
