#include "shell/updater/minisign.h"

#include "support/base64.h"
#include "support/text.h"

#include <sodium.h>

#include <optional>
#include <string>
#include <vector>

namespace quillora::updater {
namespace {

constexpr std::string_view kPlainAlgorithm = "Ed";
constexpr std::string_view kPrehashedAlgorithm = "ED";
constexpr std::size_t kAlgorithmBytes = 2;
constexpr std::size_t kKeyIdBytes = 8;
constexpr std::string_view kTrustedCommentPrefix = "trusted comment: ";

/// The second line of both kinds of file; the first is a comment that nobody vouches for.
struct Record {
    std::string algorithm;
    Bytes key_id;
    Bytes value;
};

struct Signature {
    Record of_package;
    std::string trusted_comment;
    Bytes of_comment;
};

std::vector<std::string> lines_of(std::string_view encoded_file) {
    const auto file = decode_base64(trim(encoded_file)).value_or(Bytes());
    std::vector<std::string> lines;
    for (const auto line : split(trim(text_of(file)), "\n")) {
        lines.emplace_back(trim_end(line, '\r'));
    }
    return lines;
}

std::optional<Record> read_record(std::string_view line, std::size_t value_size) {
    const auto bytes = decode_base64(line);
    if (!bytes || bytes->size() != kAlgorithmBytes + kKeyIdBytes + value_size) return std::nullopt;
    const auto key_id = bytes->begin() + kAlgorithmBytes;
    const auto value = key_id + kKeyIdBytes;
    return Record{{bytes->begin(), key_id}, {key_id, value}, {value, bytes->end()}};
}

std::optional<Signature> read_signature(std::string_view encoded_file) {
    const auto lines = lines_of(encoded_file);
    if (lines.size() != 4 || !lines[2].starts_with(kTrustedCommentPrefix)) return std::nullopt;
    const auto of_package = read_record(lines[1], crypto_sign_BYTES);
    const auto of_comment = decode_base64(lines[3]);
    if (!of_package || !of_comment || of_comment->size() != crypto_sign_BYTES) return std::nullopt;
    return Signature{*of_package, lines[2].substr(kTrustedCommentPrefix.size()), *of_comment};
}

Bytes blake2b_512(ByteView message) {
    Bytes digest(crypto_generichash_BYTES_MAX);
    crypto_generichash(digest.data(), digest.size(), message.data(), message.size(), nullptr, 0);
    return digest;
}

} // namespace

Result<MinisignKey> MinisignKey::parse(std::string_view encoded_file) {
    if (sodium_init() < 0) return fail("the signature library could not be started");
    const auto lines = lines_of(encoded_file);
    const auto record =
        lines.size() == 2 ? read_record(lines[1], crypto_sign_PUBLICKEYBYTES) : std::nullopt;
    if (!record || record->algorithm != kPlainAlgorithm) {
        return fail("the update key is not a minisign public key");
    }
    return MinisignKey(record->key_id, record->value);
}

Result<> MinisignKey::verify(ByteView package, std::string_view encoded_file) const {
    const auto signature = read_signature(encoded_file);
    if (!signature) return fail("the update's signature is malformed");
    const Record& record = signature->of_package;
    const bool prehashed = record.algorithm == kPrehashedAlgorithm;
    if (!prehashed && record.algorithm != kPlainAlgorithm) {
        return fail("the update's signature uses an unknown algorithm");
    }
    if (record.key_id != id_) return fail("the update was signed with another key");

    const bool genuine = prehashed ? has_signed(blake2b_512(package), record.value)
                                   : has_signed(package, record.value);
    if (!genuine) return fail("the update does not match its signature");

    const auto vouched = std::string(text_of(record.value)) + signature->trusted_comment;
    if (!has_signed(bytes_of(vouched), signature->of_comment)) {
        return fail("the update's trusted comment does not match its signature");
    }
    return {};
}

bool MinisignKey::has_signed(ByteView message, ByteView signature) const {
    return crypto_sign_verify_detached(signature.data(), message.data(), message.size(),
                                       key_.data()) == 0;
}

} // namespace quillora::updater
