#include "screenshot/jpeg_encoder.h"

#include "support/handle.h"

#include <turbojpeg.h>

namespace quillora::screenshot {
namespace {

constexpr int kQuality = 70;
constexpr int kSubsampling = TJSAMP_420;
constexpr int kFlags = TJFLAG_FASTDCT | TJFLAG_NOREALLOC;
constexpr int kRowsWithoutPadding = 0;
constexpr std::uint32_t kLongestSide = 65'535;

bool is_encodable_side(std::uint32_t side) {
    return side > 0 && side <= kLongestSide;
}

} // namespace

Result<ByteView> JpegEncoder::encode(const platform::Pixels& pixels) {
    if (!is_encodable_side(pixels.width) || !is_encodable_side(pixels.height)) {
        return fail("a picture cannot be {} x {} pixels", pixels.width, pixels.height);
    }
    const auto width = static_cast<int>(pixels.width);
    const auto height = static_cast<int>(pixels.height);

    const Handle<void, tjDestroy> compressor(tjInitCompress());
    if (!compressor) return fail(tjGetErrorStr2(nullptr));

    reserve(tjBufSize(width, height, kSubsampling));
    auto* jpeg = buffer_.get();
    unsigned long size = capacity_;
    if (tjCompress2(compressor.get(), pixels.bytes.data(), width, kRowsWithoutPadding, height,
                    TJPF_BGRX, &jpeg, &size, kSubsampling, kQuality, kFlags) != 0) {
        return fail(tjGetErrorStr2(compressor.get()));
    }
    return ByteView(jpeg, size);
}

void JpegEncoder::reserve(std::size_t size) {
    if (size <= capacity_) return;
    // The worst case is many times a real picture. Left unwritten, the rest takes no memory.
    buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    capacity_ = size;
}

} // namespace quillora::screenshot
