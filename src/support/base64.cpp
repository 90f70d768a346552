#include "support/base64.h"

#include <array>
#include <cstring>

// Screenshots pass through here by the megabyte. The crypto library's base64 runs in constant
// time, which makes it several times slower than these tables.

namespace quillora {
namespace {

constexpr std::string_view kStandard =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// The two digits of every twelve bits.
constexpr auto kDigitPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t bits = 0; bits < pairs.size(); ++bits) {
        pairs[bits] = {kStandard[bits >> 6], kStandard[bits & 63]};
    }
    return pairs;
}();

using DigitValues = std::array<std::uint8_t, 256>;
constexpr std::uint8_t kNoDigit = 0xFF;

constexpr DigitValues digit_values(std::string_view alphabet) {
    DigitValues values{};
    values.fill(kNoDigit);
    for (std::uint8_t value = 0; value < 64; ++value) {
        values[static_cast<std::uint8_t>(alphabet[value])] = value;
    }
    return values;
}

void encode_group(const std::uint8_t* group, char* digits) {
    const std::uint32_t bits = group[0] << 16 | group[1] << 8 | group[2];
    std::memcpy(digits, kDigitPairs[bits >> 12].data(), 2);
    std::memcpy(digits + 2, kDigitPairs[bits & 0xFFF].data(), 2);
}

std::optional<Bytes> decode_digits(std::string_view digits, const DigitValues& values) {
    if (digits.size() % 4 == 1) return std::nullopt;
    Bytes bytes(digits.size() * 3 / 4);
    auto* out = bytes.data();
    std::uint32_t bits = 0;
    unsigned pending = 0;
    for (const char digit : digits) {
        const auto value = values[static_cast<std::uint8_t>(digit)];
        if (value == kNoDigit) return std::nullopt;
        bits = bits << 6 | value;
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            *out++ = static_cast<std::uint8_t>(bits >> pending);
        }
    }
    if ((bits & ((1U << pending) - 1)) != 0) return std::nullopt;
    return bytes;
}

} // namespace

std::string encode_base64(ByteView bytes, std::string_view prefix) {
    std::string text(prefix.size() + (bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data() + prefix.copy(text.data(), prefix.size());
    for (; bytes.size() >= 3; bytes = bytes.subspan(3), out += 4) {
        encode_group(bytes.data(), out);
    }
    if (!bytes.empty()) {
        const bool two = bytes.size() == 2;
        const std::array<std::uint8_t, 3> group{bytes[0], two ? bytes[1] : std::uint8_t{0}, 0};
        encode_group(group.data(), out);
        if (!two) out[2] = '=';
        out[3] = '=';
    }
    return text;
}

std::optional<Bytes> decode_base64(std::string_view text) {
    static constexpr auto kValues = digit_values(kStandard);
    if (text.size() % 4 != 0) return std::nullopt;
    text.remove_suffix(text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0);
    return decode_digits(text, kValues);
}

std::optional<Bytes> decode_base64_url(std::string_view text) {
    static constexpr auto kValues = digit_values(kUrlSafe);
    return decode_digits(text, kValues);
}

} // namespace quillora
