#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <string_view>

namespace quillora::updater {

/// Checks packages against the public key of one minisign signer.
class MinisignKey {
public:
    /// Takes the Base64 text of a public-key file.
    static Result<MinisignKey> parse(std::string_view encoded_file);

    /// Takes the Base64 text of a signature file, in the prehashed or the legacy form.
    Result<> verify(ByteView package, std::string_view encoded_file) const;

private:
    MinisignKey(ByteView id, ByteView key)
        : id_(id.begin(), id.end()), key_(key.begin(), key.end()) {}

    bool has_signed(ByteView message, ByteView signature) const;

    Bytes id_;
    Bytes key_;
};

} // namespace quillora::updater
