#include "platform/linux/session/glib_main_loop.h"

#include <glib-unix.h>

#include <csignal>
#include <utility>

namespace quillora::platform {

void GlibMainLoop::post(std::function<void()> task) {
    using Task = std::function<void()>;
    // Not at idle priority: a click's event must not wait until all drawing is done.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
            // The posting thread may be the one to free the source, so the task is emptied here.
            std::exchange(*static_cast<Task*>(data), nullptr)();
            return G_SOURCE_REMOVE;
        },
        new Task(std::move(task)), [](gpointer data) { delete static_cast<Task*>(data); });
}

void GlibMainLoop::on_end_request(std::function<void(std::string_view how)> handler) {
    end_handler_ = std::move(handler);
    // GLib's own handler only wakes the loop, which is all that may be done inside a signal; the
    // request itself is handled in a turn of the loop like any other source.
    end_signals_ = {
        {{this, SIGTERM, "SIGTERM"}, {this, SIGINT, "SIGINT"}, {this, SIGHUP, "SIGHUP"}}};
    for (auto& end_signal : end_signals_) {
        g_unix_signal_add(
            end_signal.number,
            [](gpointer data) -> gboolean {
                const auto& received = *static_cast<const EndSignal*>(data);
                received.loop->end_handler_(received.name);
                return G_SOURCE_CONTINUE;
            },
            &end_signal);
    }
}

} // namespace quillora::platform
