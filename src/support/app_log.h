#pragma once

#include <fmt/core.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

/// Messages quote the pages and the service, whose texts may hold any bytes. Each ill-formed
/// sequence becomes U+FFFD, and each control character its escape (`\n`, `\x1b`), so that a line
/// is one line, forges no other, and sends a terminal no command. Printable text stays as it is.
std::string escape_log_message(std::string_view message);

/// The application log: each line goes to a stream and the newest ones are kept for the pages.
/// Its lock is a leaf, so any thread may log while it holds a lock of its own.
class AppLogStore {
public:
    static constexpr std::size_t kCapacity = 300;

    /// With no stream the lines are only kept.
    explicit AppLogStore(std::FILE* stream = nullptr) : stream_(stream) {}

    template <typename... Args>
    void app_log(fmt::format_string<Args...> format, Args&&... args) {
        app_log_str(fmt::format(format, std::forward<Args>(args)...));
    }
    void app_log_str(std::string_view message);

    /// Oldest first.
    std::vector<std::string> lines() const;
    void clear();

private:
    std::FILE* stream_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

} // namespace quillora
