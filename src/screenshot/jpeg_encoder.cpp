#include "screenshot/jpeg_encoder.h"

#include "screenshot/jpeg_bands.h"
#include "support/handle.h"
#include "support/thread_group.h"

#include <turbojpeg.h>

#include <algorithm>

namespace quillora::screenshot {
namespace {

constexpr int kQuality = 70;
constexpr int kSubsampling = TJSAMP_420;
constexpr std::uint32_t kBlockSide = 16;
constexpr int kFlags = TJFLAG_FASTDCT | TJFLAG_NOREALLOC;
constexpr int kRowsWithoutPadding = 0;
/// The format has 16 bits for a side, and for the blocks between two restart markers.
constexpr std::uint32_t kLargestCount = 65'535;

bool is_encodable_side(std::uint32_t side) {
    return side > 0 && side <= kLargestCount;
}

std::uint32_t divide_up(std::uint32_t amount, std::size_t divisor) {
    return static_cast<std::uint32_t>((amount + divisor - 1) / divisor);
}

platform::Pixels rows_of(const platform::Pixels& pixels, std::size_t first, std::uint32_t count) {
    const auto row_size = platform::Pixels::kBytesPerPixel * pixels.width;
    return {pixels.bytes.subspan(first * row_size), pixels.width,
            std::min(count, static_cast<std::uint32_t>(pixels.height - first))};
}

} // namespace

Result<ByteView> JpegEncoder::encode(const platform::Pixels& pixels) {
    if (!is_encodable_side(pixels.width) || !is_encodable_side(pixels.height)) {
        return fail("a picture cannot be {} x {} pixels", pixels.width, pixels.height);
    }
    const auto block_rows = divide_up(divide_up(pixels.height, kBlockSide), compressors_.size());
    const auto band_blocks = block_rows * divide_up(pixels.width, kBlockSide);
    const auto band_height = block_rows * kBlockSide;
    if (band_height >= pixels.height || band_blocks > kLargestCount) {
        return compressors_.front().compress(pixels);
    }

    const auto bands = compress_bands(pixels, band_height);
    if (!bands) return fail(bands.error());
    join_jpeg_bands(*bands, static_cast<std::uint16_t>(band_blocks),
                    static_cast<std::uint16_t>(pixels.height), joined_);
    return joined_;
}

Result<std::vector<ByteView>> JpegEncoder::compress_bands(const platform::Pixels& pixels,
                                                          std::uint32_t band_height) {
    std::vector<Result<ByteView>> outcomes(divide_up(pixels.height, band_height),
                                           fail("out of memory"));
    const auto compress = [&](std::size_t band) {
        outcomes[band] =
            compressors_[band].compress(rows_of(pixels, band * band_height, band_height));
    };
    ThreadGroup threads;
    for (std::size_t band = 1; band < outcomes.size(); ++band) {
        if (!threads.spawn([&compress, band] { compress(band); })) compress(band);
    }
    compress(0);
    threads.wait();

    std::vector<ByteView> bands;
    for (const auto& outcome : outcomes) {
        if (!outcome) return fail(outcome.error());
        bands.push_back(*outcome);
    }
    return bands;
}

Result<ByteView> JpegEncoder::Compressor::compress(const platform::Pixels& pixels) {
    const auto width = static_cast<int>(pixels.width);
    const auto height = static_cast<int>(pixels.height);

    const Handle<void, tjDestroy> compressor(tjInitCompress());
    if (!compressor) return fail(tjGetErrorStr2(nullptr));

    if (const auto worst_case = tjBufSize(width, height, kSubsampling); worst_case > capacity_) {
        // That is many times a real picture. Left unwritten, the rest takes no memory.
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(worst_case);
        capacity_ = worst_case;
    }
    auto* jpeg = buffer_.get();
    unsigned long size = capacity_;
    if (tjCompress2(compressor.get(), pixels.bytes.data(), width, kRowsWithoutPadding, height,
                    TJPF_BGRX, &jpeg, &size, kSubsampling, kQuality, kFlags) != 0) {
        return fail(tjGetErrorStr2(compressor.get()));
    }
    return ByteView(jpeg, size);
}

} // namespace quillora::screenshot
