#pragma once

#include "platform/update_installer.h"

#include <filesystem>
#include <mutex>

namespace quillora::platform {

/// The package is the new executable. A rename puts it in place, which is safe while the old one
/// runs.
class ExecutableInstaller final : public UpdateInstaller {
public:
    explicit ExecutableInstaller(std::filesystem::path executable)
        : executable_(std::move(executable)) {}

    std::string target() const override;
    Result<> install(ByteView package) override;

private:
    std::filesystem::path executable_;
    /// Two installations would share the file that the package is first written to.
    std::mutex mutex_;
};

} // namespace quillora::platform
