#pragma once

#include "platform/window_system.h"
#include "support/bytes.h"

#include <optional>
#include <span>
#include <string_view>

namespace quillora::shell {

struct EmbeddedAsset {
    /// With one leading slash.
    std::string_view path;
    /// One whole brotli stream.
    ByteView stored;
    std::size_t plain_size;
};

/// The pages and all that they load, as the build put them into the executable.
class EmbeddedAssetTable {
public:
    EmbeddedAssetTable() = default;
    explicit EmbeddedAssetTable(std::span<const EmbeddedAsset> assets) : assets_(assets) {}

    /// The bytes of the asset with exactly this path.
    std::optional<Bytes> read(std::string_view path) const;

    /// Answers a web view's request. A path that names nothing gets the main page.
    std::optional<platform::PageResource> serve(std::string_view requested_path) const;

private:
    std::span<const EmbeddedAsset> assets_;
};

} // namespace quillora::shell
