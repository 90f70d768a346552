// Prints, as a JSON list, the milliseconds of some rounds of one grab and one plain TurboJPEG
// encode, on one thread and with nothing else going on.

#include "platform/linux/x11/x11_screen.h"
#include "screenshot/jpeg_encoder.h"
#include "stopwatch.h"

#include <fmt/ranges.h>

int main() {
    using namespace quillora;
    constexpr int kRounds = 25;

    platform::X11Screen screen([] { return 1.0; });
    screenshot::JpegEncoder encoder(1);
    const auto area = screen.monitors().value().at(0).bounds;

    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const bench::Stopwatch stopwatch;
        encoder.encode(screen.capture(area).value()).value();
        times.push_back(stopwatch.milliseconds());
    }
    fmt::print("{}\n", times);
}
