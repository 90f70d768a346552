/*
 * Asks a small asset table for arbitrary bytes as a path and checks that it serves something.
 */
#include "fuzzing.h"
#include "shell/assets.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr shell::EmbeddedAsset kAssets[] = {
        {"/index.html"}, {"/bar.html"}, {"/help/index.html"}, {"/assets/a.js"}};

    const auto resource = shell::EmbeddedAssetTable(kAssets).serve(text_of({data, size}));
    // All four assets are of text types, so an unknown path must get one too.
    fuzz::require(resource && resource->content_type.starts_with("text/"),
                  "every path gets one of the assets");
    return 0;
}
