/*
 * Keeps the content of the packages handed over, in order, and answers with an outcome the test
 * sets.
 */
#pragma once

#include "platform/update_installer.h"

#include <string>
#include <vector>

namespace quillora::fakes {

struct FakeUpdateInstaller : platform::UpdateInstaller {
    std::string target() const override { return "linux-x86_64"; }

    Result<> install(ByteView package) override {
        // Recorded even if the outcome is a failure.
        installed.emplace_back(text_of(package));
        return outcome;
    }

    std::vector<std::string> installed;
    Result<> outcome;
};

} // namespace quillora::fakes
