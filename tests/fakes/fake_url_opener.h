/*
 * Records the URLs it is asked to open and launches nothing.
 */
#pragma once

#include "platform/url_opener.h"

#include <vector>

namespace quillora::fakes {

struct FakeUrlOpener : platform::UrlOpener {
    Result<> open_url(const std::string& url) override {
        // A refused URL isn't recorded.
        if (outcome) opened.push_back(url);
        return outcome;
    }

    Result<> outcome;
    std::vector<std::string> opened;
};

} // namespace quillora::fakes
