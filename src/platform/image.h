#pragma once

#include "support/bytes.h"
#include "support/result.h"

namespace quillora::platform {

/// Rows of 8-bit RGBA pixels, without padding.
struct Image {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;

    virtual Result<Image> decode_png(ByteView png) = 0;
};

} // namespace quillora::platform
