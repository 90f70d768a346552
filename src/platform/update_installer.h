#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <string>

namespace quillora::platform {

class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;

    /// The release feed's name for this system, such as "linux-x86_64".
    virtual std::string target() const = 0;

    /// Takes a verified package. After a failure the installed program is as it was.
    virtual Result<> install(ByteView package) = 0;
};

} // namespace quillora::platform
