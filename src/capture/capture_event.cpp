#include "capture/capture_event.h"

#include <array>

namespace quillora::capture {
namespace {

constexpr std::array kKindNames{"CLICK", "INPUT", "KEYPRESS"};

Json element_payload(const CaptureElement& element) {
    Json json;
    if (element.role) json["role"] = *element.role;
    json["label"] = element.label;
    return json;
}

} // namespace

Json to_payload(CaptureEvent event) {
    Json json{{"id", event.id},
              {"kind", kKindNames.at(static_cast<std::size_t>(event.kind))},
              {"position", {{"x", event.position.x}, {"y", event.position.y}}},
              {"viewport", {{"width", event.viewport.width}, {"height", event.viewport.height}}},
              {"device_pixel_ratio", event.device_pixel_ratio},
              {"timestamp", event.timestamp}};
    // An ordered object copies its values when it grows, so the screenshot is filled in last.
    if (event.screenshot) json["screenshot"] = nullptr;
    if (event.description) json["description"] = *event.description;
    if (event.input_value) json["input_value"] = *event.input_value;
    if (event.element) json["element"] = element_payload(*event.element);
    if (event.screenshot) json["screenshot"] = std::move(*event.screenshot);
    return json;
}

} // namespace quillora::capture
