// usage: time_click <application log>
//
// Presses the left button where the pointer is, and prints, as a JSON list, the milliseconds until
// the main page's handler has logged the click without and with its screenshot. The way back from
// the page to the log is part of each figure.

#include "platform/linux/x11/connection.h"
#include "stopwatch.h"

#include <xcb/xtest.h>

#include <fstream>
#include <thread>

namespace {

using namespace quillora;
using namespace std::chrono_literals;

constexpr double kPatienceMs = 10'000;

void send_button(const platform::X11Connection& display, std::uint8_t action) {
    xcb_test_fake_input(display.get(), action, XCB_BUTTON_INDEX_1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    xcb_flush(display.get());
}

double time_of(std::string_view mark, std::ifstream& log, const bench::Stopwatch& stopwatch) {
    for (std::string read; !read.ends_with(mark);) {
        if (char next = 0; log.get(next)) {
            read += next;
            continue;
        }
        if (stopwatch.milliseconds() > kPatienceMs) throw std::runtime_error("no such log line");
        log.clear();
        std::this_thread::sleep_for(100us);
    }
    return stopwatch.milliseconds();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream log(argv[1], std::ios::ate);
    const auto display = platform::X11Connection::open().value();
    if (!display.has_extension(xcb_test_id)) return 1;

    const bench::Stopwatch stopwatch;
    send_button(display, XCB_BUTTON_PRESS);
    send_button(display, XCB_BUTTON_RELEASE);
    const double pending = time_of("hasShot=false", log, stopwatch);
    const double whole = time_of("hasShot=true", log, stopwatch);
    fmt::print("[{}, {}]\n", pending, whole);
}
