#pragma once

#include "support/result.h"

#include <string>

namespace quillora::platform {

class UrlSchemes {
public:
    virtual ~UrlSchemes() = default;

    /// From now on this user's links of the scheme launch this program, with the link as its
    /// argument.
    virtual Result<> register_scheme(const std::string& scheme, const std::string& identifier,
                                     const std::string& product_name) = 0;
};

} // namespace quillora::platform
