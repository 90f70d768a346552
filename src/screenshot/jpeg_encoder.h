#pragma once

#include "platform/screen.h"
#include "support/bytes.h"
#include "support/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quillora::screenshot {

/// Keeps its buffer from one picture to the next, and has none before the first.
class JpegEncoder {
public:
    /// The bytes belong to the encoder and last until the next call.
    Result<ByteView> encode(const platform::Pixels& pixels);

private:
    void reserve(std::size_t size);

    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
};

} // namespace quillora::screenshot
