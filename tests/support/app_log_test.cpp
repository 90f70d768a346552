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
    EXPECT_THAT(log.lines(), testing::Each(MatchesRegex(whole)));

    std::rewind(stream.get());
    int written = 0;
    for (std::array<char, 64> line{}; std::fgets(line.data(), line.size(), stream.get());
         ++written) {
        ASSERT_THAT(line.data(), MatchesRegex(whole + '\n'));
    }
    EXPECT_EQ(written, 800);
}

TEST(Clock, RoundsDownAndNeverReadsEarlierThanTheEpoch) {
    const std::chrono::system_clock::time_point epoch;
    EXPECT_EQ(unix_millis(epoch + 1999us), 1);
    EXPECT_EQ(unix_millis(epoch - 5s), 0);
}

} // namespace
} // namespace quillora
