/*
 * Answers environment lookups from fields that the test fills, not from the real process.
 */
#pragma once

#include "platform/environment.h"

#include <map>

namespace quillora::fakes {

struct FakeEnvironment : platform::Environment {
    std::optional<std::string> variable(const std::string& name) const override {
        const auto found = variables.find(name);
        // A variable set to an empty text is still found, and so differs from an unset one.
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    }

    std::optional<std::filesystem::path> local_app_data() const override { return data_folder; }

    std::map<std::string, std::string> variables;
    std::optional<std::filesystem::path> data_folder;
};

} // namespace quillora::fakes
