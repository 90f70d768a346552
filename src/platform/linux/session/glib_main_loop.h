#pragma once

#include "platform/main_loop.h"
#include "support/handle.h"

#include <glib.h>

#include <array>
#include <string_view>
#include <thread>

namespace quillora::platform {

/// The thread that makes it is the main thread.
class GlibMainLoop final : public MainLoop {
public:
    void run() override { g_main_loop_run(loop_.get()); }
    void quit() override { g_main_loop_quit(loop_.get()); }

    void post(std::function<void()> task) override;
    bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

    void on_end_request(std::function<void(std::string_view how)> handler) override;

private:
    /// What one signal's source needs; it lives as long as the loop.
    struct EndSignal {
        GlibMainLoop* loop;
        int number;
        std::string_view name;
    };

    Handle<GMainLoop, g_main_loop_unref> loop_{g_main_loop_new(nullptr, FALSE)};
    std::thread::id main_thread_ = std::this_thread::get_id();
    std::function<void(std::string_view)> end_handler_;
    std::array<EndSignal, 3> end_signals_;
};

} // namespace quillora::platform
