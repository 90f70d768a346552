#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <string>
#include <string_view>

namespace quillora::platform {

/// Why protected data did not open.
struct Unopened {
    std::string reason;
    /// The data is not what `protect` gave this user with this entropy: damaged, cut short or
    /// someone else's. Unlike data whose key cannot be had now, it will never open.
    bool damaged = false;
};

class DataProtection {
public:
    virtual ~DataProtection() = default;

    /// The result can be opened only by this user, and only with the same entropy.
    virtual Result<Bytes> protect(ByteView plain, std::string_view entropy) = 0;
    virtual tl::expected<Bytes, Unopened> unprotect(ByteView sealed, std::string_view entropy) = 0;
    /// Everything protected so far, whoever protected it, is damaged from now on: it never opens
    /// again. What `protect` gives afterwards opens as before. Asks the user nothing, and gives up
    /// within seconds, so that it never holds up its caller for long.
    virtual Result<> forget_key() = 0;
};

} // namespace quillora::platform
