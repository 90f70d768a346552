/*
 * Checks the log's bounded store and the stream it writes to: which lines are kept, how control
 * characters are shown, and that lines from several threads do not mix. Messages go in through
 * app_log and are read back from the store and, where a temporary file was given, from that file
 * after a rewind. A last test covers the conversion of clock times to milliseconds.
 */
#include "support/app_log.h"

#include "fakes/log_messages.h"
#include "support/clock.h"
#include "support/handle.h"
#include "support/thread_group.h"

#include <gmock/gmock.h>

#include <array>

namespace quillora {
namespace {

using namespace std::chrono_literals;
using testing::MatchesRegex;

TEST(AppLog, KeepsTheNewestThreeHundredLines) {
    AppLogStore log;
    for (int number = 1; number <= 301; ++number) {
        log.app_log("line {}", number);
    }
    const auto messages = fakes::messages_of(log);
    ASSERT_EQ(messages.size(), 300);
    EXPECT_EQ(messages.front(), "line 2");
    EXPECT_EQ(messages.back(), "line 301");
}

TEST(AppLog, ALineIsOneLineAndShowsWhatItsMessageHeld) {
    // Declared before the log, which gets only the raw pointer, so the file is closed after the
    // log is gone.
    const Handle<std::FILE, std::fclose> stream(std::tmpfile());
    AppLogStore log(stream.get());
    // Each pair holds a message and the form it is shown in. Control characters, C1 ones such as
    // U+009B included, become visible escapes, and a byte that is not UTF-8 becomes U+FFFD. A
    // backslash already in the message is not doubled. The length 8 keeps the text after the NUL,
    // where a plain literal would end.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"title\n[1700000000] [auth] tokens saved", R"(title\n[1700000000] [auth] tokens saved)"},
        {"a\r\tb", R"(a\r\tb)"},
        {"\x1b[2J\x1b]0;owned\x07", R"(\x1b[2J\x1b]0;owned\x07)"},
        {std::string_view("nul\0del\x7f", 8), R"(nul\x00del\x7f)"},
        {"c1 \u009b31m", R"(c1 \x9b31m)"},
        {"Schritt für Schritt → 完了 \\n \"quoted\"", "Schritt für Schritt → 完了 \\n \"quoted\""},
        {"broken \xff", "broken \uFFFD"},
    };
    for (const auto& [message, shown] : cases) {
        log.app_log("[ui] {}", message);
    }

    std::vector<std::string> expected;
    for (const auto& [message, shown] : cases) {
        expected.push_back(fmt::format("[ui] {}", shown));
    }
    EXPECT_EQ(fakes::messages_of(log), expected);

    std::rewind(stream.get());
    std::string written(4096, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), stream.get()));
    // One line break per message, although the first message holds one itself: that one was
    // written as an escape.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), std::size(cases));
    EXPECT_EQ(written.find('\x1b'), std::string::npos);
}

TEST(AppLog, LinesOfManyThreadsStayWholeInTheStreamAndInTheStore) {
    const Handle<std::FILE, std::fclose> stream(std::tmpfile());
    AppLogStore log(stream.get());
    ThreadGroup threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.spawn([&] {
            for (int line = 0; line < 100; ++line) {
                log.app_log("[test] {} end", line);
            }
        });
    }
    threads.wait();

    const std::string whole = R"(\[[0-9]{10}\] \[test\] [0-9]+ end)";
    // The store holds just the newest 300 of the 800 lines, so this checks a part of them; the
    // file below has them all.
    EXPECT_THAT(log.lines(), testing::Each(MatchesRegex(whole)));

    std::rewind(stream.get());
    int written = 0;
    // fgets keeps the line break, hence the one added to the pattern. The longest line, with a
    // two-digit number, has 27 characters and fits the buffer, so each call reads one whole line.
    for (std::array<char, 64> line{}; std::fgets(line.data(), line.size(), stream.get());
         ++written) {
        ASSERT_THAT(line.data(), MatchesRegex(whole + '\n'));
    }
    EXPECT_EQ(written, 800);
}

TEST(Clock, RoundsDownAndNeverReadsEarlierThanTheEpoch) {
    const std::chrono::system_clock::time_point epoch;
    // 1999 microseconds are 1 whole millisecond, and a time five seconds before the epoch is
    // clamped to 0.
    EXPECT_EQ(unix_millis(epoch + 1999us), 1);
    EXPECT_EQ(unix_millis(epoch - 5s), 0);
}

} // namespace
} // namespace quillora
