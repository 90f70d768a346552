/*
 * Reads arbitrary bytes as an update manifest and checks the version it offers.
 */
#include "fuzzing.h"
#include "shell/updater/manifest.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto manifest = text_of({data, size});
    // An unreadable manifest counts as no offer.
    const auto update = updater::read_manifest(manifest, "1.2.3-beta.4").value_or(std::nullopt);
    if (update) {
        // The second reading must succeed as well, since `value` throws on an error.
        fuzz::require(!updater::read_manifest(manifest, update->version).value(),
                      "an installed update is not offered again");
    }
    return 0;
}
