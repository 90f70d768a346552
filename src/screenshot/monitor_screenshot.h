#pragma once

#include "platform/screen.h"
#include "screenshot/jpeg_encoder.h"
#include "screenshot/monitor_lookup.h"
#include "support/result.h"

#include <string>
#include <string_view>

namespace quillora::screenshot {

struct MonitorScreenshot {
    static constexpr std::string_view kDataUrlPrefix = "data:image/jpeg;base64,";

    /// Written behind its prefix at once, since adding that later would copy megabytes.
    std::string data_url;
    MonitorInfo monitor;

    std::string_view image_base64() const {
        return std::string_view(data_url).substr(kDataUrlPrefix.size());
    }
};

/// The whole monitor under the point, at its full resolution.
Result<MonitorScreenshot> capture_monitor_at(platform::Screen& screen, JpegEncoder& encoder,
                                             double x, double y);

} // namespace quillora::screenshot
