#include "support/app_log.h"

#include "support/clock.h"
#include "support/text.h"

namespace quillora {
namespace {

bool is_control(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

} // namespace

std::string escape_log_message(std::string_view message) {
    std::string escaped;
    escaped.reserve(message.size());
    while (!message.empty()) {
        const auto step = read_utf8(message);
        const auto code_point = step.code_point;
        if (!code_point) {
            escaped += kReplacementCharacter;
        } else if (code_point == '\n') {
            escaped += "\\n";
        } else if (code_point == '\r') {
            escaped += "\\r";
        } else if (code_point == '\t') {
            escaped += "\\t";
        } else if (is_control(*code_point)) {
            escaped += fmt::format("\\x{:02x}", static_cast<unsigned>(*code_point));
        } else {
            escaped += message.substr(0, step.length);
        }
        message.remove_prefix(step.length);
    }
    return escaped;
}

void AppLogStore::app_log_str(std::string_view message) {
    auto line = fmt::format("[{}] {}\n", unix_millis() / 1000, escape_log_message(message));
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
