/*
 * Answers consent lookups from a map that the test fills, and counts the requests to open the
 * microphone settings.
 */
#pragma once

#include "platform/privacy.h"

#include <map>
#include <utility>

namespace quillora::fakes {

struct FakePrivacy : platform::Privacy {
    std::string platform_name() const override { return "testing"; }

    std::optional<std::string> consent_value(platform::Hive hive,
                                             std::string_view key) const override {
        // Hive and key must both match exactly; a pair not in the map has no value.
        const auto found = values.find({hive, std::string(key)});
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }

    Result<> open_microphone_settings() override {
        // Counted even when the outcome is a failure.
        ++settings_requests;
        return settings_outcome;
    }

    std::map<std::pair<platform::Hive, std::string>, std::string> values;
    Result<> settings_outcome;
    int settings_requests = 0;
};

} // namespace quillora::fakes
