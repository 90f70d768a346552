/*
 * Serves a list of monitors and uniform pictures of the requested size, and can be told to fail at
 * either.
 */
#pragma once

#include "platform/screen.h"

namespace quillora::fakes {

/// Every picture is grey.
struct FakeScreen : platform::Screen {
    Result<std::vector<platform::Monitor>> monitors() override { return listed; }

    Result<platform::Pixels> capture(const platform::Rect& area) override {
        // A refused capture returns before it is recorded, so `captured` holds just the successful
        // ones.
        if (!capture_outcome) return fail(capture_outcome.error());
        captured.push_back(area);
        picture_.assign(platform::Pixels::kBytesPerPixel * area.width * area.height, 0x80);
        return platform::Pixels{picture_, area.width, area.height};
    }

    Result<std::vector<platform::Monitor>> listed =
        std::vector<platform::Monitor>{{.bounds = {0, 0, 320, 200}, .primary = true}};
    Result<> capture_outcome;
    std::vector<platform::Rect> captured;

private:
    Bytes picture_;
};

} // namespace quillora::fakes
