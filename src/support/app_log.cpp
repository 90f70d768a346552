#include "support/app_log.h"

#include "support/clock.h"
#include "support/text.h"

namespace quillora {

void AppLogStore::app_log_str(std::string_view message) {
    // Messages quote arguments and system texts, which may be any bytes; the pages need UTF-8.
    auto line = fmt::format("[{}] {}\n", unix_millis() / 1000, to_valid_utf8(message));
    if (stream_) std::fwrite(line.data(), 1, line.size(), stream_);
    line.pop_back();

    const std::scoped_lock lock(mutex_);
    lines_.push_back(std::move(line));
    if (lines_.size() > kCapacity) lines_.pop_front();
}

std::vector<std::string> AppLogStore::lines() const {
    const std::scoped_lock lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void AppLogStore::clear() {
    const std::scoped_lock lock(mutex_);
    lines_.clear();
}

} // namespace quillora
