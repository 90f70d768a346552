#include "shell/assets.h"

#include "support/text.h"
#include "support/url.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <string>

namespace quillora::shell {
namespace {

constexpr std::string_view kMainPage = "/index.html";

std::string_view content_type_of(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTypes{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".woff2", "font/woff2"},
    }};
    for (const auto& [extension, type] : kTypes) {
        if (path.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

std::string asset_path_of(std::string_view requested_path) {
    const auto decoded = percent_decode(requested_path);
    std::string path;
    for (const auto component : split(decoded, "/")) {
        if (!component.empty() && component != ".") path.append("/").append(component);
    }
    return path.empty() ? std::string(kMainPage) : path;
}

} // namespace

std::optional<Bytes> EmbeddedAssetTable::read(std::string_view path) const {
    const auto asset = std::ranges::find(assets_, path, &EmbeddedAsset::path);
    if (asset == assets_.end()) return std::nullopt;

    Bytes plain(asset->plain_size);
    if (plain.empty()) return plain;
    auto size = plain.size();
    const auto outcome =
        BrotliDecoderDecompress(asset->stored.size(), asset->stored.data(), &size, plain.data());
    if (outcome != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
    return plain;
}

std::optional<platform::PageResource>
EmbeddedAssetTable::serve(std::string_view requested_path) const {
    const auto path = asset_path_of(requested_path);
    for (const auto& name : {path, path + ".html", path + "/index.html", std::string(kMainPage)}) {
        if (auto content = read(name)) {
            return platform::PageResource{std::move(*content), content_type_of(name)};
        }
    }
    return std::nullopt;
}

} // namespace quillora::shell
