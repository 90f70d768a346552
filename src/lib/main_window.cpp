#include "lib/main_window.h"

#include "config/app_context.h"
#include "support/identity.h"

namespace quillora {
namespace {

constexpr platform::FrameColour kCaptionColour = 0x00FCFCFC;
constexpr platform::FrameColour kCaptionTextColour = 0x00171A1F;
constexpr platform::FrameColour kBorderColour = 0x00ECECED;

} // namespace

void apply_window_chrome(platform::Window& window) {
    window.set_theme(platform::Theme::light);
    // Where a system cannot apply one of these, the window keeps that system's own colour.
    window.set_frame_colour(platform::FrameAttribute::caption_colour, kCaptionColour);
    window.set_frame_colour(platform::FrameAttribute::text_colour, kCaptionTextColour);
    window.set_frame_colour(platform::FrameAttribute::border_colour, kBorderColour);
}

platform::Window* MainWindow::find() const {
    return windows_.find(kMainLabel);
}

void MainWindow::bring_forward() const {
    auto* window = find();
    if (!window) return;
    window->show();
    window->unminimize();
    window->focus();
}

void MainWindow::present_main_window() {
    if (!find()) return;
    concealed_ = false;
    bring_forward();
    log_.app_log("[capture] main window presented");
}

void MainWindow::conceal_main_window() {
    auto* window = find();
    if (!window) return;
    window->hide();
    concealed_ = true;
    log_.app_log("[capture] main window concealed visible={} (microphone stays live)",
                 window->is_visible());
}

void MainWindow::ensure_main_window() {
    if (find()) {
        present_main_window();
        return;
    }
    log_.app_log("[lifecycle] main missing — recreating window");
    const auto window = windows_.create(config::main_window_declaration());
    if (!window) {
        log_.app_log("[lifecycle] failed to recreate main: {}", window.error());
        return;
    }
    apply_window_chrome(**window);
    bring_forward();
}

} // namespace quillora
