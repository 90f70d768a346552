#pragma once

#include "platform/screen.h"
#include "support/bytes.h"
#include "support/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillora::screenshot {

/// Encodes a picture in horizontal bands side by side, since the user waits for it. It keeps its
/// buffers from one picture to the next, and has none before the first.
class JpegEncoder {
public:
    static constexpr std::uint32_t kUsualBands = 4;

    explicit JpegEncoder(std::uint32_t most_bands = kUsualBands) : compressors_(most_bands) {}

    /// The bytes belong to the encoder and last until the next call.
    Result<ByteView> encode(const platform::Pixels& pixels);

private:
    class Compressor {
    public:
        Result<ByteView> compress(const platform::Pixels& pixels);

    private:
        std::unique_ptr<std::uint8_t[]> buffer_;
        std::size_t capacity_ = 0;
    };

    Result<std::vector<ByteView>> compress_bands(const platform::Pixels& pixels,
                                                 std::uint32_t band_height);

    std::vector<Compressor> compressors_;
    Bytes joined_;
};

} // namespace quillora::screenshot
