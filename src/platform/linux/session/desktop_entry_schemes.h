#pragma once

#include "platform/url_schemes.h"

#include <filesystem>

namespace quillora::platform {

/// Writes a hidden desktop entry for the scheme and makes it the user's default handler.
class DesktopEntrySchemes final : public UrlSchemes {
public:
    explicit DesktopEntrySchemes(std::filesystem::path executable)
        : executable_(std::move(executable)) {}

    Result<> register_scheme(const std::string& scheme, const std::string& identifier,
                             const std::string& product_name) override;

private:
    std::filesystem::path executable_;
};

} // namespace quillora::platform
