/*
 * Checks that arbitrary bytes don't unseal, and that a plain token record read from them keeps its
 * content.
 */
#include "auth/stored_tokens.h"
#include "fuzzing.h"
#include "platform/linux/system/sealing.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView input(data, size);
    fuzz::require(!platform::unseal({}, input, "entropy"), "made-up bytes do not open");

    if (const auto tokens = auth::parse_stored_tokens(text_of(input))) {
        // Written out and read again, the record must equal the first reading.
        fuzz::require(auth::parse_stored_tokens(auth::serialize_stored_tokens(*tokens)) == tokens,
                      "a record that was read survives a save");
    }
    return 0;
}
