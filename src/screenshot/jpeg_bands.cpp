#include "screenshot/jpeg_bands.h"

namespace quillora::screenshot {
namespace {

constexpr std::uint16_t kStartOfFrame = 0xFFC0;
constexpr std::uint16_t kFirstRestart = 0xFFD0;
constexpr std::uint16_t kEndOfImage = 0xFFD9;
constexpr std::uint16_t kStartOfScan = 0xFFDA;
constexpr std::uint16_t kRestartInterval = 0xFFDD;

constexpr std::size_t kWordSize = 2;
constexpr std::size_t kRestartMarkers = 8;
constexpr std::size_t kHeightInFrame = 5;

std::size_t word_at(ByteView jpeg, std::size_t offset) {
    return jpeg[offset] << 8 | jpeg[offset + 1];
}

/// A segment is a marker, then a length that counts itself, then its content.
std::size_t end_of_segment(ByteView jpeg, std::size_t offset) {
    return offset + kWordSize + word_at(jpeg, offset + kWordSize);
}

std::size_t find_segment(ByteView jpeg, std::uint16_t marker) {
    auto offset = kWordSize;
    while (word_at(jpeg, offset) != marker) {
        offset = end_of_segment(jpeg, offset);
    }
    return offset;
}

} // namespace

void join_jpeg_bands(std::span<const ByteView> bands, std::uint16_t band_blocks,
                     std::uint16_t height, Bytes& joined) {
    const auto copy = [&](ByteView jpeg, std::size_t from, std::size_t to) {
        joined.insert(joined.end(), jpeg.data() + from, jpeg.data() + to);
    };
    const auto write = [&](std::size_t word) {
        joined.push_back(static_cast<std::uint8_t>(word >> 8));
        joined.push_back(static_cast<std::uint8_t>(word));
    };

    const auto top = bands.front();
    const auto height_offset = find_segment(top, kStartOfFrame) + kHeightInFrame;
    const auto scan = find_segment(top, kStartOfScan);
    const auto header_size = end_of_segment(top, scan);

    joined.clear();
    copy(top, 0, height_offset);
    write(height);
    copy(top, height_offset + kWordSize, scan);
    write(kRestartInterval);
    write(2 * kWordSize);
    write(band_blocks);
    copy(top, scan, header_size);

    for (std::size_t band = 0; band < bands.size(); ++band) {
        copy(bands[band], header_size, bands[band].size() - kWordSize);
        write(band + 1 < bands.size() ? kFirstRestart + band % kRestartMarkers : kEndOfImage);
    }
}

} // namespace quillora::screenshot
