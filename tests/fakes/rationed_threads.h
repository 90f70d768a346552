#pragma once

#include "support/thread_group.h"

#include <limits>

namespace quillora::fakes {

/// Real threads, until `limit` of them have been started.
struct RationedThreads : ThreadGroup {
    Result<> spawn(std::function<void()> task) override {
        if (started == limit) return fail("no thread");
        ++started;
        return ThreadGroup::spawn(std::move(task));
    }

    int started = 0;
    int limit = std::numeric_limits<int>::max();
};

} // namespace quillora::fakes
