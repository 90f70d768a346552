#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <array>
#include <cstdint>
#include <string_view>

// XChaCha20-Poly1305, with the entropy as additional data. The sealed form is a random nonce
// followed by the cipher text.

namespace quillora::platform {

using SealingKey = std::array<std::uint8_t, 32>;

SealingKey random_sealing_key();
Bytes seal(const SealingKey& key, ByteView plain, std::string_view entropy);
Result<Bytes> unseal(const SealingKey& key, ByteView sealed, std::string_view entropy);
/// Fails for what no key can unseal, whatever the key: data shorter than any sealed form.
Result<> check_sealed_form(ByteView sealed);

} // namespace quillora::platform
