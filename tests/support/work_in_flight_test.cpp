/*
 * Checks the register of running work that is asked, up to a deadline, what has not finished yet.
 * A ticket keeps its named entry alive until it is released, and threads started through
 * TrackedThreads are entered under one name for as long as they run.
 */
#include "support/work_in_flight.h"

#include <gmock/gmock.h>

#include <future>

namespace quillora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(WorkInFlight, SaysWhatStillRunsAtTheDeadlineAndReturnsAsSoonAsNothingDoes) {
    WorkInFlight work;
    std::optional<WorkInFlight::Ticket> refresh = work.begin("token refresh");
    std::optional<WorkInFlight::Ticket> write = work.begin("token file write");
    {
        // A copied ticket stands for the same piece of work, so three tickets make a count of 2.
        // When the block ends, the copy goes without ending the original's entry.
        const auto copy = *write;
        const auto other = work.begin("token file write");
        EXPECT_THAT(work.running(), ElementsAre("2 × token file write", "token refresh"));
    }
    EXPECT_THAT(work.wait_until(std::chrono::steady_clock::now() + 10ms),
                ElementsAre("token file write", "token refresh"));

    refresh.reset();
    // The deadline is 60 seconds away but the result is expected within 10, so it can come only
    // from the work having ended.
    auto waited = std::async(std::launch::async, [&] {
        return work.wait_until(std::chrono::steady_clock::now() + 60s);
    });
    write.reset();
    ASSERT_EQ(waited.wait_for(10s), std::future_status::ready);
    EXPECT_THAT(waited.get(), IsEmpty());
}

TEST(WorkInFlight, AThreadCountsFromItsStartToItsEnd) {
    WorkInFlight work;
    TrackedThreads threads(work, "sign-in code exchange");
    std::promise<void> finish;
    // The future is shared because a plain one would make the lambda impossible to copy. The
    // thread must already be counted when spawn returns, as the next line looks at once.
    ASSERT_TRUE(threads.spawn([finished = finish.get_future().share()] { finished.wait(); }));
    EXPECT_THAT(work.running(), ElementsAre("sign-in code exchange"));
    finish.set_value();
    EXPECT_THAT(work.wait_until(std::chrono::steady_clock::now() + 10s), IsEmpty());
}

} // namespace
} // namespace quillora
