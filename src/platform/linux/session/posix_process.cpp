/*
 * Records the program's path, arguments and working directory at construction, and can later start
 * the program anew or run a task on a thread with a chosen stack size. A new start uses the
 * recorded path, not a fresh lookup. Running on a thread blocks the caller until the task has
 * returned.
 */
#include "platform/linux/session/posix_process.h"

#include "platform/linux/glib/handles.h"

#include <pthread.h>

#include <array>
#include <csignal>

namespace quillora::platform {

PosixProcess::PosixProcess(std::span<char*> arguments) {
    std::error_code ignored;
    executable_ = std::filesystem::read_symlink("/proc/self/exe", ignored);
    launch_ = {{arguments.begin(), arguments.end()}, std::filesystem::current_path(ignored)};

    // A log line to a terminal or pipe that has gone is dropped, and does not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

Result<> PosixProcess::launch_again() {
    auto path = executable_.string();
    // Only the path is passed on, not the arguments kept in `launch_`.
    std::array<char*, 2> arguments{path.data(), nullptr};
    ErrorSlot error;
    if (!g_spawn_async(nullptr, arguments.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                       nullptr, nullptr, error.out())) {
        return fail(error.message());
    }
    return {};
}

Result<> PosixProcess::run_on_thread(const std::string& name, std::size_t stack_size,
                                     std::function<void()> task) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    const Handle<pthread_attr_t, pthread_attr_destroy> owner(&attributes);
    pthread_attr_setstacksize(&attributes, stack_size);

    // Capturing by reference works because the join below keeps this frame alive until the task
    // has returned.
    std::function<void()> body = [&] {
        pthread_setname_np(pthread_self(), name.c_str());
        task();
    };
    const auto enter = [](void* data) -> void* {
        (*static_cast<std::function<void()>*>(data))();
        return nullptr;
    };
    pthread_t thread{};
    if (const int error = pthread_create(&thread, &attributes, enter, &body)) {
        return fail(g_strerror(error));
    }
    pthread_join(thread, nullptr);
    return {};
}

} // namespace quillora::platform
