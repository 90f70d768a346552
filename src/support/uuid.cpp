#include "support/uuid.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <cstdlib>
#include <span>

namespace quillora {

std::string random_uuid() {
    // Starting the library is what makes its generator safe to share between threads.
    if (sodium_init() < 0) std::abort();

    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;

    const auto group = [&](std::size_t start, std::size_t length) {
        return fmt::format("{:02x}", fmt::join(std::span(bytes).subspan(start, length), ""));
    };
    return fmt::format("{}-{}-{}-{}-{}", group(0, 4), group(4, 2), group(6, 2), group(8, 2),
                       group(10, 6));
}

} // namespace quillora
