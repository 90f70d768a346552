#include "lib/capture_host.h"

namespace quillora {

Result<> CaptureHost::emit(std::string_view event, Json payload) {
    app_.events().emit(event, std::move(payload));
    return {};
}

Result<> CaptureHost::emit_to(std::string_view label, std::string_view event, Json payload) {
    app_.events().emit_to(label, event, std::move(payload));
    return {};
}

std::optional<platform::Rect> CaptureHost::visible_outer_rect(std::string_view label) {
    const auto measure = [&]() -> Result<std::optional<platform::Rect>> {
        const auto* window = app_.windows().find(label);
        return window && window->is_visible() ? window->outer_bounds() : std::nullopt;
    };
    return app_.main_thread().call(measure).value_or(std::nullopt);
}

} // namespace quillora
