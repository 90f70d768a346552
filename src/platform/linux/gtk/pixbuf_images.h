#pragma once

#include "platform/image.h"

namespace quillora::platform {

class PixbufImages final : public ImageDecoder {
public:
    Result<Image> decode_png(ByteView png) override;
};

} // namespace quillora::platform
