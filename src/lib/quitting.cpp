#include "lib/quitting.h"

#include "capture/capture_state.h"

namespace quillora {

void Quitting::quit_app() {
    // A second request, or a signal while the end waits, changes nothing.
    if (quit_requested_.exchange(true)) return;
    log_.app_log("[lifecycle] quit requested");
    clear_recording_flags();
    app_.exit(0);
}

void Quitting::restart_app() {
    log_.app_log("[permissions] restart requested");
    clear_recording_flags();
    app_.restart();
}

void Quitting::clear_recording_flags() {
    if (auto* capture = app_.state().find<capture::CaptureState>()) {
        capture->clear_recording_flags();
    }
}

} // namespace quillora
