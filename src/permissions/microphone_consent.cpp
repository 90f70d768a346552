#include "permissions/microphone_consent.h"

#include "support/text.h"

#include <exception>

namespace quillora::permissions {
namespace {

using platform::Hive;
using platform::kMicrophoneConsentKey;
using platform::Privacy;

/// In UTF-16 units, as consent values are stored: 512 bytes with the terminator.
constexpr std::size_t kLongestConsentValue = 255;
constexpr char32_t kLastSingleUnitCodePoint = 0xFFFF;

std::size_t utf16_length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) {
        const auto step = read_utf8(text);
        units += step.code_point > kLastSingleUnitCodePoint ? 2 : 1;
        text.remove_prefix(step.length);
    }
    return units;
}

std::optional<std::string> read_consent_value(const Privacy& privacy, Hive hive,
                                              std::string_view key) {
    const auto value = privacy.consent_value(hive, key);
    if (!value || utf16_length(*value) > kLongestConsentValue) return std::nullopt;
    return std::string(before(*value, '\0'));
}

bool denies(const Privacy& privacy, Hive hive, std::string_view key) {
    const auto value = read_consent_value(privacy, hive, key);
    return value && to_ascii_lower(trim(*value)) == "deny";
}

std::string probe_microphone(const Privacy& privacy) {
    try {
        return read_microphone_consent(privacy);
    } catch (const std::exception&) {
        return "unknown";
    }
}

} // namespace

std::string read_microphone_consent(const Privacy& privacy) {
    const auto non_packaged_key = std::string(kMicrophoneConsentKey) + R"(\NonPackaged)";
    const bool denied = denies(privacy, Hive::local_machine, kMicrophoneConsentKey) ||
                        denies(privacy, Hive::current_user, kMicrophoneConsentKey) ||
                        denies(privacy, Hive::current_user, non_packaged_key);
    return denied ? "denied" : "granted";
}

std::string request_microphone_access(const Privacy& privacy, AppLogStore& log) {
    auto status = probe_microphone(privacy);
    log.app_log("[permissions] microphone status={}", status);
    return status;
}

} // namespace quillora::permissions
