#pragma once

#include "support/result.h"

#include <functional>
#include <future>
#include <list>
#include <mutex>

namespace quillora {

/// Threads that their starter does not wait for. Those that have ended are let go at the next
/// start, and the destructor waits for the rest.
class ThreadGroup {
public:
    virtual ~ThreadGroup() { wait(); }

    /// Fails, instead of ending the process, when the system has no thread to give.
    virtual Result<> spawn(std::function<void()> task);

    /// Returns once every thread has ended.
    void wait();

private:
    std::mutex mutex_;
    std::list<std::future<void>> threads_;
};

} // namespace quillora
