#include "screenshot/monitor_screenshot.h"

#include "fakes/fake_screen.h"
#include "support/base64.h"
#include "support/handle.h"

#include <gmock/gmock.h>
#include <turbojpeg.h>

#include <cmath>
#include <random>

namespace quillora::screenshot {
namespace {

using platform::Monitor;
using platform::Rect;

const Monitor kLeft{.bounds = {-100, 0, 100, 80}};
const Monitor kMiddle{.bounds = {0, 0, 200, 100}};
const Monitor kRight{.bounds = {200, 10, 64, 48}, .scale_factor = 2.0, .primary = true};

TEST(MonitorLookup, TakesTheMonitorUnderThePointElseThePrimaryElseTheFirst) {
    fakes::FakeScreen screen;
    screen.listed = std::vector{kLeft, kMiddle, kRight};
    struct Case {
        double x, y;
        const Monitor& monitor;
    };
    for (const auto& [x, y, monitor] : std::initializer_list<Case>{{0, 0, kMiddle},
                                                                   {199.9, 99.9, kMiddle},
                                                                   {-0.9, -0.9, kMiddle},
                                                                   {NAN, NAN, kMiddle},
                                                                   {-1, 0, kLeft},
                                                                   {200, 10, kRight},
                                                                   {0, 100, kRight},
                                                                   {-1e300, 1e300, kRight}}) {
        EXPECT_EQ(monitor_info_at(screen, x, y).value().x, monitor.bounds.x) << x << ", " << y;
    }

    screen.listed = std::vector{kLeft, kMiddle};
    EXPECT_EQ(monitor_info_at(screen, 999, 999).value().x, kLeft.bounds.x);
}

TEST(MonitorScreenshot, IsTheMonitorUnderThePointAsAJpegDataUrl) {
    fakes::FakeScreen screen;
    screen.listed = std::vector{kMiddle, kRight};
    JpegEncoder encoder;

    const auto shot = capture_monitor_at(screen, encoder, 210, 20).value();

    EXPECT_THAT(screen.captured, testing::ElementsAre(kRight.bounds));
    EXPECT_THAT(shot.monitor, testing::FieldsAre(64, 48, 2.0, 200, 10));
    EXPECT_THAT(shot.data_url, testing::StartsWith("data:image/jpeg;base64,/9j/"));
    const auto jpeg = decode_base64(shot.image_base64()).value();
    EXPECT_TRUE(text_of(jpeg).ends_with("\xFF\xD9"));
}

TEST(MonitorScreenshot, SaysWhichStepFailed) {
    fakes::FakeScreen screen;
    JpegEncoder encoder;
    const auto error = [&] {
        const auto shot = capture_monitor_at(screen, encoder, 0, 0);
        return shot ? "" : shot.error();
    };

    for (const auto& bounds : {Rect{0, 0, 0, 10}, Rect{0, 0, 65'536, 1}}) {
        screen.listed = std::vector<Monitor>{{.bounds = bounds}};
        EXPECT_THAT(error(), testing::StartsWith("JPEG encode failed: "));
    }
    screen.capture_outcome = fail("refused");
    EXPECT_EQ(error(), "Screen capture failed (grant Screen Recording permission): refused");
    screen.listed = std::vector<Monitor>{};
    EXPECT_EQ(error(), "No display found");
    screen.listed = fail("no server");
    EXPECT_EQ(error(), "Failed to list monitors: no server");
}

/// Empty when the decoder has any complaint, such as a misplaced restart marker.
Bytes decode(ByteView jpeg) {
    const Handle<void, tjDestroy> decoder(tjInitDecompress());
    int width = 0;
    int height = 0;
    int ignored = 0;
    tjDecompressHeader3(decoder.get(), jpeg.data(), jpeg.size(), &width, &height, &ignored,
                        &ignored);
    Bytes rgb(3 * width * height);
    const int outcome = tjDecompress2(decoder.get(), jpeg.data(), jpeg.size(), rgb.data(), width, 0,
                                      height, TJPF_RGB, TJFLAG_STOPONWARNING);
    return outcome == 0 ? rgb : Bytes();
}

TEST(JpegEncoder, GivesThePictureOfAPlainEncodeWhateverItsBandsAndWhatCameBefore) {
    Bytes noise(platform::Pixels::kBytesPerPixel * 333 * 333);
    std::ranges::generate(noise, std::minstd_rand());
    for (const std::uint32_t bands : {JpegEncoder::kUsualBands, 11U}) {
        JpegEncoder reused(bands);
        for (const std::uint32_t side : {1, 333, 17, 64, 81}) {
            const platform::Pixels pixels{noise, side, side};
            const auto picture = decode(reused.encode(pixels).value());
            EXPECT_EQ(picture.size(), 3 * side * side);
            EXPECT_TRUE(picture == decode(JpegEncoder(1).encode(pixels).value())) << side;
        }
    }
}

} // namespace
} // namespace quillora::screenshot
