#pragma once

#include "platform/environment.h"

#include <mutex>
#include <string>
#include <string_view>

namespace quillora::auth {

/// The base URL of the service API, kept exactly as it was given.
class ApiBase {
public:
    ApiBase(const platform::Environment& environment, std::string_view service_origin);

    std::string current_api_base() const;
    void set_api_base(std::string base);

private:
    mutable std::mutex mutex_;
    std::string base_;
};

/// Without white space around it and without trailing slashes, ready for a path to be appended.
std::string_view clean_base(std::string_view base);

std::string exchange_url(std::string_view base);
std::string refresh_url(std::string_view base);

} // namespace quillora::auth
