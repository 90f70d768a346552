#pragma once

#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora::capture {

enum class CaptureEventKind { click, input, keypress };

/// From the monitor's top-left corner, in physical pixels.
struct CapturePosition {
    double x = 0;
    double y = 0;
};

struct CaptureViewport {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct CaptureElement {
    std::optional<std::string> role;
    std::string label;
};

/// The record as the pages read it. Only clicks are observed here, and those have neither an input
/// value nor an element.
struct CaptureEvent {
    std::string id;
    CaptureEventKind kind = CaptureEventKind::click;
    CapturePosition position;
    CaptureViewport viewport;
    double device_pixel_ratio = 1.0;
    std::uint64_t timestamp = 0;
    std::optional<std::string> screenshot;
    std::optional<std::string> description;
    std::optional<std::string> input_value;
    std::optional<CaptureElement> element;
};

/// Takes the event so that its screenshot is moved, not copied. What is absent gets no key.
Json to_payload(CaptureEvent event);

} // namespace quillora::capture
