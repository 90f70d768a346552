#include "screenshot/monitor_screenshot.h"

#include "support/base64.h"

namespace quillora::screenshot {

Result<MonitorScreenshot> capture_monitor_at(platform::Screen& screen, JpegEncoder& encoder,
                                             double x, double y) {
    const auto monitor = monitor_info_at(screen, x, y);
    if (!monitor) return fail(monitor.error());

    const auto pixels = screen.capture({monitor->x, monitor->y, monitor->width, monitor->height});
    if (!pixels) {
        return fail("Screen capture failed (grant Screen Recording permission): {}",
                    pixels.error());
    }

    const auto jpeg = encoder.encode(*pixels);
    if (!jpeg) return fail("JPEG encode failed: {}", jpeg.error());

    return MonitorScreenshot{encode_base64(*jpeg, MonitorScreenshot::kDataUrlPrefix), *monitor};
}

} // namespace quillora::screenshot
