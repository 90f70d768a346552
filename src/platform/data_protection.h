#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <string_view>

namespace quillora::platform {

class DataProtection {
public:
    virtual ~DataProtection() = default;

    /// The result can be opened only by this user, and only with the same entropy.
    virtual Result<Bytes> protect(ByteView plain, std::string_view entropy) = 0;
    virtual Result<Bytes> unprotect(ByteView sealed, std::string_view entropy) = 0;
};

} // namespace quillora::platform
