/*
 * Encrypts and authenticates data in one buffer, laid out as nonce, cipher text and tag. `seal`
 * draws a new nonce each time and stores it in front, where `unseal` finds it; key and entropy are
 * not stored and must be the same both times.
 */
#include "platform/linux/system/sealing.h"

#include <sodium.h>

namespace quillora::platform {
namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The nonce takes 24 bytes and the tag 16, so 100 bytes of plain text become 140.
constexpr std::size_t kOverhead = kNonceBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(sizeof(SealingKey) == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

constexpr auto kNotOurs = "the data is damaged or was protected for someone else";

} // namespace

SealingKey random_sealing_key() {
    SealingKey key;
    crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
    return key;
}

Bytes seal(const SealingKey& key, ByteView plain, std::string_view entropy) {
    Bytes sealed(plain.size() + kOverhead);
    std::uint8_t* nonce = sealed.data();
    randombytes_buf(nonce, kNonceBytes);
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, nullptr, plain.data(),
                                               plain.size(), bytes_of(entropy).data(),
                                               entropy.size(), nullptr, nonce, key.data());
    return sealed;
}

Result<> check_sealed_form(ByteView sealed) {
    // Exactly 40 bytes pass: that is the sealed form of empty data.
    if (sealed.size() < kOverhead) return fail(kNotOurs);
    return {};
}

Result<Bytes> unseal(const SealingKey& key, ByteView sealed, std::string_view entropy) {
    // Must come first: for shorter input the unsigned subtraction below would wrap to a huge size.
    if (auto form = check_sealed_form(sealed); !form) return fail(form.error());
    const auto cipher = sealed.subspan(kNonceBytes);
    Bytes plain(sealed.size() - kOverhead);
    const int status = crypto_aead_xchacha20poly1305_ietf_decrypt(
        plain.data(), nullptr, nullptr, cipher.data(), cipher.size(), bytes_of(entropy).data(),
        entropy.size(), sealed.data(), key.data());
    // A wrong key, other entropy and altered bytes all end here, indistinguishable.
    if (status != 0) return fail(kNotOurs);
    return plain;
}

} // namespace quillora::platform
