// usage: wait_for_ink <x> <y>
//
// Ends when that pixel of the screen has the colour of the pages' main buttons.

#include "platform/linux/x11/x11_screen.h"
#include "stopwatch.h"

#include <algorithm>
#include <array>
#include <thread>

int main(int argc, char** argv) {
    using namespace quillora;
    using namespace std::chrono_literals;
    constexpr std::array<std::uint8_t, 3> kInk{0x17, 0x1A, 0x1F};
    constexpr double kPatienceMs = 30'000;

    if (argc != 3) return 2;
    const platform::Rect pixel{std::stoi(argv[1]), std::stoi(argv[2]), 1, 1};
    platform::X11Screen screen([] { return 1.0; });

    for (const bench::Stopwatch stopwatch; stopwatch.milliseconds() < kPatienceMs;) {
        if (std::ranges::equal(screen.capture(pixel).value().bytes.first(3), kInk)) return 0;
        std::this_thread::sleep_for(2ms);
    }
    return 1;
}
