/*
 * Tries arbitrary bytes both as a public key file and as the signature of a package that the key
 * never signed.
 */
#include "fuzzing.h"
#include "shell/updater/minisign.h"
#include "support/base64.h"

using namespace quillora;

/// Has signed another package, in the seeds. Its secret half was thrown away.
constexpr auto kPublicKeyFile = "untrusted comment: fuzzing\n"
                                "RWTsiJPOdZyJFv78UDJ6wJc8URZA04owjx5miJxxpOAj66AxZCPAPdhU\n";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The parsers take Base64, so the input is encoded to get past that layer to the format
    // inside.
    const auto file = encode_base64({data, size});
    std::ignore = updater::MinisignKey::parse(file);

    const auto key = updater::MinisignKey::parse(encode_base64(bytes_of(kPublicKeyFile))).value();
    fuzz::require(!key.verify(bytes_of("forged"), file), "no file vouches for a forged package");
    return 0;
}
