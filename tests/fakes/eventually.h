#pragma once

#include <chrono>
#include <thread>

namespace quillora::fakes {

/// Waits for what another thread or process brings about. False when it never comes.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace quillora::fakes
