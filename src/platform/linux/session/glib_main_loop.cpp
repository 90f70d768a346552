#include "platform/linux/session/glib_main_loop.h"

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

} // namespace quillora::platform
